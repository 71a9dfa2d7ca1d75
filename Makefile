# Entry points: `make demo` runs a session of the simulated host with the plug-in, `make test` runs
# every test. Both install what the project needs on a fresh Debian 12 machine first.
SHELL := /bin/bash
PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libexempi-dev librapidxml-dev libqpdf-dev clang-format libclang-rt-14-dev
# Only the fuzz step needs clang; every build replays the fuzz corpora through libFuzzer's own
# input helper, which comes with its runtime (libclang-rt-14-dev).
FUZZ_PACKAGES := clang
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup fuzz-setup build demo test sanitize asan tsan fuzz bench format check-format clean

# Installs the packages of a list that are not installed yet.
define install
	@missing=$$(for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
endef

setup:
	$(call install,$(PACKAGES))

build/default/build.ninja: CMakeLists.txt CMakePresets.json | setup
	cmake --preset default

build: setup build/default/build.ninja
	cmake --build --preset default

# `make demo LOCALE=de_DE` starts the host in another user-interface language. Only what the demo
# program needs is built: the plug-in, the CEP bridge, the host and the Windows stand-in.
LOCALE ?= en_GB
demo: setup build/default/build.ninja
	cmake --build --preset demo
	./build/default/demo/kestro_demo $(LOCALE)

test: build check-format
	ctest --preset default

asan: setup
	cmake --preset asan && cmake --build --preset asan && ctest --preset asan

tsan: setup
	cmake --preset tsan && cmake --build --preset tsan && ctest --preset tsan

sanitize: asan tsan

# Each fuzz target runs for FUZZ_SECONDS over a scratch copy of its seed corpus, so the inputs it
# finds stay under build/; an input that fails is kept in build/fuzz/runs/<target>/artifacts/.
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/*.cpp)))
FUZZ_SECONDS ?= 10
fuzz-setup: setup
	$(call install,$(FUZZ_PACKAGES))

fuzz: fuzz-setup
	cmake --preset fuzz && cmake --build --preset fuzz
	@for target in $(FUZZ_TARGETS); do \
	  runs=build/fuzz/runs/$$target; \
	  rm -rf $$runs && mkdir -p $$runs/corpus $$runs/artifacts && cp fuzz/corpus/$$target/* $$runs/corpus/ || exit 1; \
	  printf '%-28s ' $$target; \
	  if UBSAN_OPTIONS=print_stacktrace=1 build/fuzz/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) \
	       -max_len=4096 -timeout=10 -artifact_prefix=$$runs/artifacts/ $$runs/corpus >$$runs/log 2>&1; then \
	    grep '^Done' $$runs/log; \
	  else \
	    echo "FAILED; the input is in $$runs/artifacts/:"; tail -n 40 $$runs/log; exit 1; \
	  fi; \
	done

bench: build
	./build/default/bench/kestro_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
