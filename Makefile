# Entry points for people and CI; each target installs what is missing first. The build variants
# are the presets of CMakePresets.json, each in its own folder:
#   default build/  release build-release/  sanitize build-sanitize/  tsan build-tsan/
#   fuzz build-fuzz/  cross-arm64 build-arm64/
JOBS   ?= $(shell nproc)
# Where `make install` puts tovrix (PREFIX/bin) and the component bundle (PREFIX/lib/tovrix).
PREFIX ?= $(HOME)/.local
BUILD      := build
ASAN_BUILD := build-sanitize
TSAN_BUILD := build-tsan
FUZZ_BUILD := build-fuzz
RELEASE_BUILD := build-release
ARM64_BUILD := build-arm64

.PHONY: all deps build build-release test test-hosts test-arm64 test-sanitize test-tsan fuzz-smoke format-check \
	apple-check \
	demo install install-lv2 uninstall artwork bench-peers clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# Everything but the real-host tests, which need packages of their own (test-hosts).
test: build
	ctest --preset default -j $(JOBS)

# TOVRIX.lv2 from this build in Ardour 7 without its GUI and in jalv on a private JACK server.
test-hosts: build
	@scripts/install-deps.sh --hosts
	ctest --preset hosts -j $(JOBS)

# The suites for 64-bit Arm Linux: cross-built with Debian's aarch64 compilers and :arm64
# libraries, run under qemu-aarch64, and `tovrix render` through the aarch64 bundle held against
# the native build's byte for byte. Tests that need one of this machine's programs to load the
# aarch64 bundle (lv2file, Ardour, jalv) are listed as not run.
test-arm64: build
	@scripts/install-deps.sh --cross-arm64
	cmake --preset cross-arm64
	cmake --build --preset cross-arm64 -j $(JOBS)
	ctest --preset cross-arm64 -j $(JOBS)

# The shipped code (the bundle, the platform library and the host) as a release is built, with
# warnings as errors; no tests or benchmarks.
build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails it.
# Built with clang, which compiles the instrumented suite in about two thirds of GCC's time.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The concurrency test in a ThreadSanitizer build; any race report fails it.
test-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# Every fuzz target for twenty seconds on its committed corpus (clang build); a crash fails it.
fuzz-smoke: deps
	tools/fuzz/run.sh all 20

# Every tracked C and C++ source must be as clang-format 14 writes it (.clang-format).
format-check: deps
	git ls-files -z '*.c' '*.cpp' '*.h' '*.mm' | xargs -0 clang-format-14 --dry-run --Werror

# What this machine can check of the macOS build: every source of the Apple branch parsed for
# arm64 and x86_64 Macs against the stand-in headers, and no glibc-only call outside a guard.
apple-check: deps
	JOBS=$(JOBS) scripts/apple-check.py all

demo: build
	$(BUILD)/host/tovrix demo

# Where install-lv2 puts TOVRIX.lv2: the first folder of $$LV2_PATH, or ~/.lv2 when it is unset.
LV2_DEST := $(or $(firstword $(subst :, ,$(LV2_PATH))),$(HOME)/.lv2)

# tovrix, the platform library and TOVRIX.component under PREFIX, then TOVRIX.lv2 as install-lv2
# does, all stripped of debugging information; says how to put PREFIX/bin on the PATH when it is
# not there yet.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)" --strip
	cmake --install $(BUILD) --component lv2 --strip
	@case ":$$PATH:" in *":$(PREFIX)/bin:"*) ;; \
	  *) echo "$(PREFIX)/bin is not on your PATH; add it with: export PATH=\"$(PREFIX)/bin:\$$PATH\"" ;; esac

# TOVRIX.lv2 into the first folder of $$LV2_PATH, or ~/.lv2 when LV2_PATH is unset.
install-lv2: build
	cmake --install $(BUILD) --component lv2 --strip

# Removes what install and install-lv2 put there (with the same PREFIX and LV2_PATH).
uninstall:
	rm -f "$(PREFIX)/bin/tovrix"
	rm -rf "$(PREFIX)/lib/tovrix" "$(LV2_DEST)/TOVRIX.lv2"

# TOVRIX against the x42 and LSP equalizers in one run; only this target needs lilv and the peers.
bench-peers:
	@scripts/install-deps.sh --peers
	cmake --preset default
	cmake --build --preset bench-peers -j $(JOBS)
	$(BUILD)/bench/peers/bench_peers

# Redraws the editor's film strips into plugin/resources/img/ (commit the result).
artwork: deps
	cmake --preset default
	cmake --build --preset artwork -j $(JOBS)
	$(BUILD)/tools/artwork/tovrix_artwork --out plugin/resources/img

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(ARM64_BUILD)
