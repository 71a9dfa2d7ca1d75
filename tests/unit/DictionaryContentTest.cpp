// The embedded dictionary text: its one-line format, its structure, and the fixed points of its
// texts in each locale that the rest of the plug-in and the host rely on.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include "strings/DictionaryXmlText.h"
#include "strings/StringDictionary.h"

namespace {

// The host language numbers of the six locales that have texts.
enum Language : ai_int32 {
    kEnglish = 4,
    kGerman = 5,
    kFrench = 6,
    kSpanish = 15,
    kPortuguese = 18,
    kRussian = 29,
};
// Loops over this array check what must hold in each locale. A new enumerator is reached by them
// only when it is added here too, and to kTranslations if it is a translation.
constexpr Language kAllLanguages[] = {kEnglish, kGerman, kFrench, kSpanish, kPortuguese, kRussian};
constexpr Language kTranslations[] = {kGerman, kFrench, kSpanish, kPortuguese, kRussian};

// Builds a locale's dictionary at its first request and keeps it until the process ends, so the
// references that Text hands out stay valid from one test to the next. A language asked for the
// first time gets a null pointer from operator[], and that null is what triggers the build.
const StringDictionary& Dictionary(Language language)
{
    static std::map<Language, std::unique_ptr<StringDictionary>> built;
    auto& dictionary = built[language];
    if (!dictionary) {
        dictionary = StringDictionary::Create(language, DictionaryXmlText());
    }
    return *dictionary;
}

const std::string& Text(Language language, ai_int32 number)
{
    return Dictionary(language).GetString(number);
}

// Tells which numbered string a position lies in: it searches backwards for the nearest num
// attribute and returns what stands between its quotes. A line break somewhere after num="15" and
// before the next attribute gives "15". A position ahead of the first attribute gives an empty
// view. The result points into the text passed in, so that text must outlive it.
std::string_view LineBreakOwner(std::string_view text, std::size_t position)
{
    const std::size_t tag = text.rfind(" num=\"", position);
    if (tag == std::string_view::npos) {
        return {};
    }
    // Six is the length of the searched text: a space, the three letters of num, the equals sign
    // and the opening quote.
    const std::size_t start = tag + 6;
    return text.substr(start, text.find('"', start) - start);
}

// Checks the shape of the byte sequences: a lead byte that announces a length, then as many
// continuation bytes as that length needs. It does not look at which character results. An empty
// text passes.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 shifted right by five is 0x6, so
        // two bytes, and 0xE2 shifted by four is 0xE, so three. A lone 0xAE matches no row and
        // gets 0, which is why the single-byte registered signs have to be taken out before a text
        // is checked.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Must come before the inner loop, which would otherwise read past the end when the last
        // sequence is cut short. A length of 0 has to leave here as well, since it would never
        // move i forward.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Continuation bytes run from 0x80 to 0xBF, and all of them leave 0x2 after a shift by
            // six.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The text parsed as the dictionary parses it, for looking at its structure.
class ParsedText {
public:
    // rapidxml parses in place: it writes into the characters it is given, and its nodes point at
    // them. It therefore gets a writable copy of its own, closed with the zero that the parser
    // stops at.
    ParsedText() : buffer_(DictionaryXmlText().begin(), DictionaryXmlText().end())
    {
        buffer_.push_back('\0');
        // With flags of 0 rapidxml makes no nodes for comments, so a commented-out text does not
        // appear among the children of its string.
        document_.parse<0>(buffer_.data());
    }
    const rapidxml::xml_node<>* Root() const { return document_.first_node(); }

private:
    // Declared before document_, so that it is built first and destroyed last; the nodes of the
    // document point into it.
    std::vector<char> buffer_;
    rapidxml::xml_document<> document_;
};

// Lists the direct children in document order, so that one comparison covers missing, extra,
// repeated and misplaced tags.
std::vector<std::string> ChildNames(const rapidxml::xml_node<>* node)
{
    std::vector<std::string> names;
    for (const auto* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
        names.emplace_back(child->name(), child->name_size());
    }
    return names;
}

} // namespace

TEST(DictionaryText, IsOneLineWithLineBreaksOnlyInsideStrings2And15)
{
    const std::string_view text = DictionaryXmlText();
    std::map<std::string, int> breaksByString;
    // Each break is credited to the string whose attribute stands nearest before it. A break ahead
    // of the first string would be counted under an empty name and so fail the comparison.
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        ++breaksByString[std::string(LineBreakOwner(text, at))];
    }
    // String 2: four in each of five locales and in the commented-out Russian text; string 15: one
    // in each locale.
    EXPECT_EQ(breaksByString, (std::map<std::string, int>{{"2", 24}, {"15", 6}}));
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
}

TEST(DictionaryText, HasNoDeclarationMarkOrReferences)
{
    const std::string_view text = DictionaryXmlText();
    EXPECT_TRUE(text.starts_with("<Dictionary>"));
    EXPECT_TRUE(text.ends_with("</Dictionary>"));
    EXPECT_EQ(text.find('&'), std::string_view::npos);
    EXPECT_EQ(text.find("<?"), std::string_view::npos);
    EXPECT_EQ(text.find("<!DOCTYPE"), std::string_view::npos);
    EXPECT_EQ(text.find("xmlns"), std::string_view::npos);
}

TEST(DictionaryText, IndentsTagsAsTheFormatFixes)
{
    const std::string_view text = DictionaryXmlText();
    // The indents are kept although the lines are joined: two spaces before a section, four before
    // its entries and six before a locale's text. The one exception is the tab between Languages
    // and Strings.
    EXPECT_NE(text.find("<Dictionary>  <Languages>    <en_GB>English (UK)</en_GB>"), std::string_view::npos);
    EXPECT_NE(text.find("</ru_RU>  </Languages>\t<Strings>    <sAbout num=\"0\">      <en_GB>"),
              std::string_view::npos);
    EXPECT_TRUE(text.ends_with("</ru_RU>    </sLayerHasNoEntities>  </Strings></Dictionary>"));
    EXPECT_NE(text.find("</pt_BR>      <!-- "), std::string_view::npos);
}

TEST(DictionaryText, NamesTheSixLanguagesInEnglish)
{
    const ParsedText parsed;
    const auto* languages = parsed.Root()->first_node();
    // An assertion that stops the test, because the next lines read through this pointer.
    ASSERT_NE(languages, nullptr);
    EXPECT_STREQ(languages->name(), "Languages");
    std::map<std::string, std::string> names;
    for (const auto* language = languages->first_node(); language != nullptr;
         language = language->next_sibling()) {
        names[language->name()] = language->value();
    }
    EXPECT_EQ(names, (std::map<std::string, std::string>{{"en_GB", "English (UK)"},
                                                         {"de_DE", "German"},
                                                         {"fr_FR", "French"},
                                                         {"es_ES", "Spanish"},
                                                         {"pt_BR", "Portuguese (Brazil)"},
                                                         {"ru_RU", "Russian"}}));
}

TEST(DictionaryText, HoldsTheNumberedStringsInOrderWithTheirLocales)
{
    const ParsedText parsed;
    const auto* root = parsed.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->name(), "Dictionary");
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Languages", "Strings"}));

    const std::vector<std::string> allLocales{"en_GB", "de_DE", "fr_FR", "es_ES", "pt_BR", "ru_RU"};
    // Russian stands last in the order, so leaving off the final entry removes exactly that
    // locale.
    const std::vector<std::string> withoutRussian(allLocales.begin(), allLocales.end() - 1);
    // Serves as the number each string must carry and as the count of strings seen. Numbers must
    // run from 0 without a gap or a repeat, and the value after the last string must equal
    // kStringCount.
    ai_int32 expected = 0;
    for (const auto* string = root->first_node("Strings")->first_node(); string != nullptr;
         string = string->next_sibling(), ++expected) {
        SCOPED_TRACE(string->name());
        EXPECT_EQ(string->name()[0], 's');
        const auto* attribute = string->first_attribute();
        ASSERT_NE(attribute, nullptr);
        EXPECT_STREQ(attribute->name(), "num");
        EXPECT_EQ(attribute->value(), std::to_string(expected));
        EXPECT_EQ(attribute->next_attribute(), nullptr);
        // The Russian texts of these three are comments, which make no nodes here, so five locales
        // are expected instead of six.
        const bool russianCommentedOut = expected == 1 || expected == 2 || expected == 8;
        EXPECT_EQ(ChildNames(string), russianCommentedOut ? withoutRussian : allLocales);
    }
    EXPECT_EQ(expected, StringDictionary::kStringCount);
}

TEST(DictionaryText, CommentsOutOnlyTheRussianTextsOfStrings1And2And8)
{
    const std::string_view text = DictionaryXmlText();
    std::vector<std::string> commented;
    for (std::size_t at = text.find("<!--"); at != std::string_view::npos; at = text.find("<!--", at + 1)) {
        const std::size_t end = text.find("-->", at);
        ASSERT_NE(end, std::string_view::npos);
        const std::string_view comment = text.substr(at, end - at);
        EXPECT_NE(comment.find("<ru_RU>"), std::string_view::npos);
        EXPECT_NE(comment.find("</ru_RU>"), std::string_view::npos);
        // The helper works for any position, not just for a line break: the attribute nearest
        // before the comment names the string that holds it. The vector keeps order and repeats,
        // so a second comment in one string would fail the comparison below.
        commented.emplace_back(LineBreakOwner(text, at));
    }
    EXPECT_EQ(commented, (std::vector<std::string>{"1", "2", "8"}));
}

TEST(DictionaryText, IsUtf8ExceptTheSingleByteRegisteredSigns)
{
    std::string text(DictionaryXmlText());
    EXPECT_EQ(text.find("\xC2\xAE"), std::string::npos);
    // This removes every 0xAE byte, not only the registered signs. A letter that contains the
    // byte, such as U+00EE with its bytes C3 AE, would lose its second half and make the check
    // below fail, so a translation that needs such a letter cannot pass as the test stands.
    std::erase(text, '\xAE');
    EXPECT_TRUE(IsUtf8(text));
}

// The texts of British English are the contract between the code's numbers and what users read.
TEST(DictionaryContent, BritishEnglishTexts)
{
    // The registered sign is written as a hex escape for its single byte. Such an escape takes in
    // every hex digit that follows it, so it has to be followed by something else; here that is a
    // space or the closing quote.
    const std::map<ai_int32, std::string> english{
        {0, "About"},
        {1, "About Kestro Plug-in for Adobe\xAE Illustrator\xAE"},
        {3, "Brund Software"},
        {4, "Cancel"},
        {5, "Convert Kestro layers to Template layers"},
        {6, "Cut"},
        {7, "File Processing"},
        {8, "Graphics"},
        {9, "Kestro Plug-in for Adobe\xAE Illustrator\xAE"},
        {10, "Kestro CAD"},
        {11, "Kestro CAD Preferences"},
        {12, "Never prompt to process Kestro PDFs"},
        {13, "OK"},
        {14, "Preferences"},
        {15, "We have detected that this PDF was generated by Brund Software Kestro.\nWould you like to "
             "process it as such?"},
        {16, "Resize artboard to layers"},
        {17, "Resize to layers that match:"},
        {18, "Kestro Structural Design"},
        {19, "Project Name:"},
        {20, "Layer Name:"},
        {21, "Face:"},
        {22, "Design Extents"},
        {23, "Width:"},
        {24, "Height:"},
        {25, "Document Information"},
        {26, "No data to display"},
        {27, "This version of Adobe\xAE Illustrator\xAE is incompatible with the installed version of Brund "
             "Software Kestro Plug-in."},
        {28, "Kestro Dieline"},
        {29, "Outside"},
        {30, "Inside"},
        {31, "Live Link"},
        {32, "Automatically connect to Kestro on start-up"},
        {33, "Export Master Tool Setting:"},
        {34, "Status:"},
        {35, "Connect"},
        {36, "Open"},
        {37, "Update Kestro"},
        {38, "Automatically update Kestro on save"},
        {39, "Disconnected"},
        {40, "Waiting"},
        {41, "Connected"},
        {42, "Disconnect"},
        {43, "Choose..."},
        {44, "Working Directory:"},
        {45, "Graphic Quality:"},
        {46, "Low"},
        {47, "Medium"},
        {48, "High"},
        {49, "Very High"},
        {50, "Could not establish Live Link to Kestro. Please ensure COM libraries are registered and try "
             "again."},
        {51, "There is no active Live Link connection. Please reconnect and try again."},
        {52, "PDF Export failed for an unknown reason. Please verify plug-in preferences and try again."},
        {53, "You have not specified a working directory for PDF Export. Please verify plug-in preferences "
             "and try again."},
        {54, "Could not find Export Master Tool Setting. Please verify plug-in preferences and try again."},
        {55, "The specified Master Tool Setting is not an Import/Export Master Tool Setting. Please verify "
             "plug-in preferences and try again."},
        {56, "The active layer in Kestro is a 3D layer. Please switch to a different layer and try again."},
        {57, "There is no active drawing in Kestro. Please open a drawing and try again."},
        {58, "There is no active database in Kestro. Please log in, open a drawing and try again."},
        {59, "The current document is not an Kestro PDF."},
        {60, "There is no active layer in Kestro. Please open a layer and try again."},
        {61, "Could not find layer relevant to this document in the active drawing in Kestro. Please open "
             "the correct drawing and try again."},
        {62, "The version of Kestro you are trying to connect to is incompatible with Live Link."},
        {63, "You already have that layer and face orientation combination open in Illustrator."},
        {64, "Actual Face"},
        {65, "Non Actual Face"},
        {66, "Connecting..."},
        {67, "Failed to open the document."},
        {68, "Error in Illustrator SDK."},
        {69, "No active Kestro PDF."},
        {70, "No active layer in Kestro."},
        {71, "PDF does not match active layer."},
        {72, "No active drawing in Kestro."},
        {73, "PDF does not match visible face."},
        {74, "Active Layer:"},
        {75, "No active database in Kestro."},
        {76, "Active layer has no entities."},
    };
    for (const auto& [number, text] : english) {
        EXPECT_EQ(Text(kEnglish, number), text) << "string " << number;
    }
    // String 2 is the one number left out of the table, because its text has a test of its own.
    // The 76 entries and that one make 77.
    EXPECT_EQ(english.size() + 1, static_cast<std::size_t>(StringDictionary::kStringCount));
}

TEST(DictionaryContent, AboutTextHasTheVersionPlaceholderAndThreePlainCreditLines)
{
    // The escaped letters match only where the compiler stores narrow literals as UTF-8, the
    // encoding of the dictionary's accented letters.
    const std::map<Language, std::string> firstLine{
        {kEnglish, "Version %1"},      {kGerman, "Version %1"},         {kFrench, "Version %1"},
        {kSpanish, "Versi\u00f3n %1"}, {kPortuguese, "Vers\u00e3o %1"}, {kRussian, "Version %1"}};
    for (const auto& [language, heading] : firstLine) {
        SCOPED_TRACE(language);
        const std::string& text = Text(language, 2);
        // Stops the test on a mismatch, because substr below throws when a text is shorter than
        // the heading and its two line breaks.
        ASSERT_TRUE(text.starts_with(heading + "\n\n")) << text;
        const std::string credits = text.substr(heading.size() + 2);
        // Two breaks with none at the end make three lines. Together with the two after the
        // heading they are the four that string 2 has in each locale with a text of its own.
        EXPECT_EQ(std::count(credits.begin(), credits.end(), '\n'), 2) << credits;
        EXPECT_FALSE(credits.ends_with('\n'));
        EXPECT_TRUE(credits.find("\nwww.brundsoftware.com\n") != std::string::npos) << credits;
        // Where char is signed, bytes from 0x80 up are negative and fail the first condition;
        // where it is unsigned, they fail the second. The test therefore rejects them on either
        // kind of platform.
        EXPECT_TRUE(std::all_of(credits.begin(), credits.end(), [](char c) { return c > 0 && c < 0x7F; }))
            << "credit lines reach the host in the platform code page: " << credits;
    }
}

TEST(DictionaryContent, RussianTakesBritishEnglishForStrings1And2And8)
{
    // The Russian texts of these strings are commented out, and the dictionary then gives the
    // English text instead of an empty one.
    for (const ai_int32 number : {1, 2, 8}) {
        EXPECT_EQ(Text(kRussian, number), Text(kEnglish, number)) << "string " << number;
    }
}

// Every translated text differs from British English except at these points.
TEST(DictionaryContent, TranslationsDifferFromBritishEnglishExceptWhereTheyAgree)
{
    // Lists the numbers whose text equals the English one. Russian has 1, 2 and 8 here through the
    // fallback. German and French share the English heading of string 2 but do not list the
    // number, so their credit lines have to differ.
    const std::map<Language, std::set<ai_int32>> sameAsEnglish{
        {kGerman, {3, 10, 13, 28, 34}},
        {kFrench, {3, 10, 13, 21, 28}},
        {kSpanish, {3, 10, 28}},
        {kPortuguese, {3, 10, 13, 21, 28, 34}},
        {kRussian, {1, 2, 3, 8, 10, 13, 28, 31}},
    };
    for (const auto& [language, same] : sameAsEnglish) {
        for (ai_int32 number = 0; number < StringDictionary::kStringCount; ++number) {
            // Compares two truth values, so it fails in both directions: when an unlisted text
            // equals the English one, as a forgotten translation would, and when a listed text no
            // longer does.
            EXPECT_EQ(Text(language, number) == Text(kEnglish, number), same.contains(number))
                << "language " << language << ", string " << number << ": " << Text(language, number);
        }
    }
}

TEST(DictionaryContent, FixedTextsInEveryLocale)
{
    struct Case {
        ai_int32 number;
        Language language;
        const char* text;
    };
    const Case cases[] = {
        {3, kGerman, "Brund Software"},
        {10, kFrench, "Kestro CAD"},
        {28, kRussian, "Kestro Dieline"},
        {13, kSpanish, "Aceptar"},
        {13, kRussian, "OK"},
        {21, kFrench, "Face:"},
        {21, kPortuguese, "Face:"},
        {31, kRussian, "Live Link"},
        {34, kGerman, "Status:"},
        {34, kPortuguese, "Status:"},
        {8, kGerman, "Grafiken"},
        {8, kFrench, "Graphismes"},
        {8, kSpanish, "Gr\u00e1ficos"},
        {8, kPortuguese, "Gr\u00e1ficos"},
        {43, kGerman, "Ausw\u00e4hlen\u2026"},
        {66, kGerman, "Verbindungsaufbau\u2026"},
        {9, kGerman, "Kestro Plugin f\u00fcr Adobe\xAE Illustrator\xAE"},
        // Trailing spaces belong to the text.
        {32, kSpanish, "Conexi\u00f3n autom\u00e1tica a Kestro al iniciar "},
        {34, kFrench, "\u00c9tat: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.language, c.number), c.text) << "language " << c.language << ", string " << c.number;
    }
    // These three are names that stay the same in every locale, English included.
    for (const Language language : kAllLanguages) {
        EXPECT_EQ(Text(language, 3), "Brund Software");
        EXPECT_EQ(Text(language, 10), "Kestro CAD");
        EXPECT_EQ(Text(language, 28), "Kestro Dieline");
    }
}

TEST(DictionaryContent, RegisteredSignIsOneByteTwiceInStrings1And9And27)
{
    for (const Language language : kAllLanguages) {
        for (ai_int32 number = 0; number < StringDictionary::kStringCount; ++number) {
            const std::string& text = Text(language, number);
            const bool carriesSign = number == 1 || number == 9 || number == 27;
            // Counts bytes, not characters, so a letter encoded with the byte 0xAE would be
            // counted as a sign. In the strings without a sign the expected count is zero.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\xAE'), carriesSign ? 2 : 0)
                << "language " << language << ", string " << number;
            EXPECT_EQ(text.find("\xC2\xAE"), std::string::npos);
        }
    }
}

TEST(DictionaryContent, ProcessQuestionHasOneLineBreakBetweenStatementAndQuestion)
{
    for (const Language language : kAllLanguages) {
        const std::string& text = Text(language, 15);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        const std::size_t lineBreak = text.find('\n');
        // Without a line break the position is npos and substr returns the whole text, so this
        // line reports a failure instead of throwing.
        EXPECT_TRUE(text.substr(0, lineBreak).ends_with('.')) << text;
        EXPECT_TRUE(text.ends_with('?')) << text;
    }
}

TEST(DictionaryContent, EllipsisIsThreeStopsInEnglishAndOneCharacterElsewhere)
{
    for (const ai_int32 number : {43, 66}) {
        EXPECT_TRUE(Text(kEnglish, number).ends_with("...")) << number;
        for (const Language language : kTranslations) {
            const std::string& text = Text(language, number);
            // Both halves are needed: the first proves that the text ends in the single character,
            // the second that no three stops stand elsewhere in it.
            EXPECT_TRUE(text.ends_with("\u2026")) << text;
            EXPECT_EQ(text.find("..."), std::string::npos) << text;
        }
    }
}

TEST(DictionaryContent, LabelsEndInAColonWithNoSpaceBeforeIt)
{
    // The numbers whose English text ends in a colon. The list is kept by hand, so a new label is
    // checked only once its number is added.
    for (const ai_int32 number : {17, 19, 20, 21, 23, 24, 33, 34, 44, 45, 74}) {
        for (const Language language : kAllLanguages) {
            const std::string& text = Text(language, number);
            // The French text of string 34 has a space after its colon that belongs to the text,
            // so its last character is cut off before the check. Other texts are taken whole.
            const std::string label =
                number == 34 && language == kFrench ? text.substr(0, text.size() - 1) : text;
            EXPECT_TRUE(label.ends_with(':')) << text;
            EXPECT_FALSE(label.ends_with(" :")) << text;
        }
    }
}

TEST(DictionaryContent, TextsAreFitForTaggedPayloadsAndOneLine)
{
    for (const Language language : kAllLanguages) {
        for (ai_int32 number = 0; number < StringDictionary::kStringCount; ++number) {
            const std::string& text = Text(language, number);
            EXPECT_FALSE(text.empty()) << "language " << language << ", string " << number;
            // These three characters would be read as markup if a text were put unescaped into a
            // tagged payload.
            EXPECT_EQ(text.find_first_of("<>&"), std::string::npos) << text;
            if (number != 2 && number != 15) {
                EXPECT_EQ(text.find('\n'), std::string::npos) << text;
            }
        }
    }
}
