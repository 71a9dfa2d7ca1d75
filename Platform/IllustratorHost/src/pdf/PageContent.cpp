/*
 * Runs a page's content stream as a small interpreter and collects the paths painted in spot
 * colours. The parser passes in one object at a time: operands pile up until an operator comes,
 * which Apply looks up and runs on the graphics state and the path under construction. Points are
 * transformed as they are read, and a paint operator turns the path into art or drops it. Finish
 * comes after parsing, since it adds the spot colours the content did not set and moves the result
 * out.
 */
#include "pdf/PageContent.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include <qpdf/QPDFMatrix.hh>

#include "pdf/PathGeometry.h"
#include "pdf/SpotColour.h"

namespace sim {

namespace {

using Kind = PathSegment::Kind;

class ContentReader : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit ContentReader(QPDFObjectHandle colourSpaces) : colourSpaces_(colourSpaces) {}

    void handleObject(QPDFObjectHandle object) override
    {
        if (object.isOperator()) {
            Apply(object.getOperatorValue());
            // Cleared after unknown operators as well, so their operands do not spoil the count
            // for the next one.
            operands_.clear();
        } else {
            operands_.push_back(object);
        }
    }
    void handleEOF() override {}

    PageArt Finish()
    {
        // Colour spaces the content has set are already in resources_, so this pass adds only the
        // rest, in the sorted order of the keys.
        if (colourSpaces_.isDictionary()) {
            for (const std::string& key : colourSpaces_.getKeys()) {
                SpotOf(key);
            }
        }
        return std::move(art_);
    }

private:
    // What q saves and Q brings back. The path is not part of it, so it carries on across both.
    struct GraphicsState {
        QPDFMatrix transform;
        // Empty while the stroke colour is not a spot colour.
        std::optional<std::size_t> strokeSpot; // index into art_.spots
        std::optional<std::size_t> fillSpot;
    };

    // The operands as numbers, when there are exactly `count` of them and all are numbers.
    bool Numbers(std::size_t count, double* into)
    {
        if (operands_.size() != count) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!operands_[i].getValueAsNumber(into[i])) {
                return false;
            }
        }
        return true;
    }

    // Uses the matrix in force now: a later cm does not move points already in the path.
    AIRealPoint OnPage(double x, double y) const
    {
        AIRealPoint p{};
        state_.transform.transform(x, y, p.h, p.v);
        return p;
    }

    // The spot colour a colour space resource (or a device space name) makes, registered once
    // per colourant.
    std::optional<std::size_t> SpotOf(const std::string& resource)
    {
        // A resource that makes no spot colour is remembered too, as an empty index.
        if (const auto known = resources_.find(resource); known != resources_.end()) {
            return known->second;
        }
        std::optional<std::size_t> index;
        if (colourSpaces_.isDictionary()) {
            if (std::optional<SwatchSpec> spot = SpotColourOf(colourSpaces_.getKey(resource))) {
                // The next free index is stored only if the colourant is new. If /CS0 and /CS1
                // both name one colourant, the first adds it at index 0 and the second finds that
                // 0 again.
                const auto [at, added] = colourants_.try_emplace(spot->name, art_.spots.size());
                if (added) {
                    art_.spots.push_back(std::move(*spot));
                }
                index = at->second;
            }
        }
        resources_[resource] = index;
        return index;
    }

    // Malformed operands leave the earlier colour space in force.
    void SetSpace(std::optional<std::size_t>& spot)
    {
        if (operands_.size() == 1 && operands_[0].isName()) {
            spot = SpotOf(operands_[0].getName());
        }
    }

    // The last two operands are the end point. With 6 operands, n[0..1] and n[2..3] are the
    // control points. With 4, n[0..1] is the second control point for v, whose first is the
    // current point, and the first control point for y, whose second is the end point.
    void Segment(Kind kind, std::size_t count, bool firstControlIsCurrent = false,
                 bool secondControlIsEnd = false)
    {
        double n[6] = {};
        if (!Numbers(count, n) || (kind != Kind::MoveTo && path_.empty())) {
            return; // malformed, or a segment with no current point: PDF readers pass over it
        }
        PathSegment segment{kind, OnPage(n[count - 2], n[count - 1]), {}, {}};
        if (kind == Kind::CurveTo) {
            segment.control1 = firstControlIsCurrent ? current_ : OnPage(n[0], n[1]);
            segment.control2 = secondControlIsEnd ? segment.to : OnPage(n[count - 4], n[count - 3]);
        }
        // Remembered because a close takes the current point back here.
        if (kind == Kind::MoveTo) {
            start_ = segment.to;
        }
        current_ = segment.to;
        path_.push_back(segment);
    }

    // Does nothing on an empty path or one just closed, so "h" followed by "s" adds one close, not
    // two.
    void Close()
    {
        if (!path_.empty() && path_.back().kind != Kind::Close) {
            path_.push_back({Kind::Close, {}, {}, {}});
            current_ = start_;
        }
    }

    void Rectangle()
    {
        double n[4] = {};
        if (!Numbers(4, n)) {
            return;
        }
        const double x = n[0], y = n[1], w = n[2], h = n[3];
        // Each corner is transformed by itself, so under a rotating matrix the result is a turned
        // rectangle and not its upright box.
        for (const auto& [kind, px, py] :
             {std::tuple{Kind::MoveTo, x, y}, std::tuple{Kind::LineTo, x + w, y},
              std::tuple{Kind::LineTo, x + w, y + h}, std::tuple{Kind::LineTo, x, y + h}}) {
            path_.push_back({kind, OnPage(px, py), {}, {}});
        }
        // Four places from the end is the MoveTo just added, also when the path held other
        // subpaths before. It must be set before Close, which returns the current point to it.
        start_ = current_ = path_[path_.size() - 4].to;
        Close();
    }

    void Paint(bool close, bool fill, bool stroke)
    {
        if (close) {
            Close();
        }
        // An empty name stands for no paint: either the operator does not paint this part, or its
        // colour is not a spot colour.
        const auto name = [&](bool painted, const std::optional<std::size_t>& spot) {
            return painted && spot ? art_.spots[*spot].name : std::string();
        };
        ArtSpec path{"", kPathArt, name(fill, state_.fillSpot), name(stroke, state_.strokeSpot), {}, {}, {}};
        // A path with no spot colour in fill or stroke is left out of the art.
        if (!path_.empty() && (!path.fillSwatch.empty() || !path.strokeSwatch.empty())) {
            // Must come before the next line, which moves the path away.
            path.bounds = OutlineBounds(path_);
            path.outline = std::move(path_);
            art_.paths.push_back(std::move(path));
        }
        // Runs for every paint operator, "n" included, so the next path starts empty whether or
        // not this one was kept.
        path_.clear();
    }

    void Apply(const std::string& op)
    {
        // Built once and shared by all readers, which is why the entries take the reader as an
        // argument and capture nothing. Operators without an entry are ignored.
        static const std::map<std::string, std::function<void(ContentReader&)>> kOperators = {
            {"q", [](ContentReader& r) { r.saved_.push_back(r.state_); }},
            {"Q",
             [](ContentReader& r) {
                 // A Q without a matching q is passed over, since there is no state to take back.
                 if (!r.saved_.empty()) {
                     r.state_ = r.saved_.back();
                     r.saved_.pop_back();
                 }
             }},
            {"cm",
             [](ContentReader& r) {
                 double n[6] = {};
                 if (r.Numbers(6, n)) {
                     // The new matrix applies to a point first and the earlier ones after it: a
                     // scale by 2 followed by a shift of 10 takes x = 0 to 20.
                     r.state_.transform.concat(QPDFMatrix(n[0], n[1], n[2], n[3], n[4], n[5]));
                 }
             }},
            {"CS", [](ContentReader& r) { r.SetSpace(r.state_.strokeSpot); }},
            {"cs", [](ContentReader& r) { r.SetSpace(r.state_.fillSpot); }},
            {"G", [](ContentReader& r) { r.state_.strokeSpot.reset(); }},
            {"RG", [](ContentReader& r) { r.state_.strokeSpot.reset(); }},
            {"K", [](ContentReader& r) { r.state_.strokeSpot.reset(); }},
            {"g", [](ContentReader& r) { r.state_.fillSpot.reset(); }},
            {"rg", [](ContentReader& r) { r.state_.fillSpot.reset(); }},
            {"k", [](ContentReader& r) { r.state_.fillSpot.reset(); }},
            {"m", [](ContentReader& r) { r.Segment(Kind::MoveTo, 2); }},
            {"l", [](ContentReader& r) { r.Segment(Kind::LineTo, 2); }},
            {"c", [](ContentReader& r) { r.Segment(Kind::CurveTo, 6); }},
            {"v", [](ContentReader& r) { r.Segment(Kind::CurveTo, 4, true, false); }},
            {"y", [](ContentReader& r) { r.Segment(Kind::CurveTo, 4, false, true); }},
            {"h", [](ContentReader& r) { r.Close(); }},
            {"re", [](ContentReader& r) { r.Rectangle(); }},
            {"S", [](ContentReader& r) { r.Paint(false, false, true); }},
            {"s", [](ContentReader& r) { r.Paint(true, false, true); }},
            {"f", [](ContentReader& r) { r.Paint(false, true, false); }},
            {"F", [](ContentReader& r) { r.Paint(false, true, false); }},
            {"f*", [](ContentReader& r) { r.Paint(false, true, false); }},
            {"B", [](ContentReader& r) { r.Paint(false, true, true); }},
            {"B*", [](ContentReader& r) { r.Paint(false, true, true); }},
            {"b", [](ContentReader& r) { r.Paint(true, true, true); }},
            {"b*", [](ContentReader& r) { r.Paint(true, true, true); }},
            {"n", [](ContentReader& r) { r.Paint(false, false, false); }},
        };
        if (const auto found = kOperators.find(op); found != kOperators.end()) {
            found->second(*this);
        }
    }

    QPDFObjectHandle colourSpaces_;
    std::vector<QPDFObjectHandle> operands_;
    GraphicsState state_;
    std::vector<GraphicsState> saved_;
    std::vector<PathSegment> path_; // the path under construction, in page coordinates
    AIRealPoint current_{};
    AIRealPoint start_{};
    // Two maps, since several resources can name one colourant: this one goes from resource name
    // to index, the next from colourant to index.
    std::map<std::string, std::optional<std::size_t>> resources_;
    std::map<std::string, std::size_t> colourants_;
    PageArt art_;
};

} // namespace

PageArt ReadPageArt(QPDFPageObjectHelper page)
{
    // Also finds resources the page inherits from the page tree. The false asks for no copy of its
    // own, as nothing is changed here.
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    ContentReader reader(resources.isDictionary() ? resources.getKey("/ColorSpace")
                                                  : QPDFObjectHandle::newNull());
    page.parseContents(&reader);
    return reader.Finish();
}

} // namespace sim
