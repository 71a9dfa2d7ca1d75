# Entry points: `make demo` runs a session of the simulated host with the plug-in, `make test` runs
# every test. Both install what the project needs on a fresh Debian 12 machine first.
SHELL := /bin/bash
PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libexempi-dev librapidxml-dev libqpdf-dev clang-format
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup build demo test sanitize asan tsan bench format check-format clean

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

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

bench: build
	./build/default/bench/kestro_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
