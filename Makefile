# Entry points for people and CI; each target installs what is missing first.
JOBS   ?= $(shell nproc)
BUILD  ?= build
ASAN_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz

.PHONY: all deps build test test-hosts test-sanitize test-tsan fuzz-smoke demo install-lv2 artwork bench-peers clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Everything but the real-host tests, which need packages of their own (test-hosts).
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE hosts

# TOVRIX.lv2 from this build in Ardour 7 without its GUI and in jalv on a private JACK server.
test-hosts: build
	@scripts/install-deps.sh --hosts
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L hosts --no-tests=error

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails it.
# Built with clang, which compiles the instrumented suite in about two thirds of GCC's time.
test-sanitize: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DTOVRIX_SANITIZE=ON -DTOVRIX_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE hosts

# The concurrency test in a ThreadSanitizer build; any race report fails it.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRIX_TSAN=ON -DTOVRIX_BUILD_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target tsan_tests
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 $(TSAN_BUILD)/tests/tsan/tsan_tests

# Every fuzz target for twenty seconds on its committed corpus (clang build); a crash fails it.
fuzz-smoke: deps
	FUZZ_BUILD=$(FUZZ_BUILD) tools/fuzz/run.sh all 20

demo: build
	$(BUILD)/host/tovrix demo

# TOVRIX.lv2 into the first folder of $$LV2_PATH, or ~/.lv2 when LV2_PATH is unset.
install-lv2: build
	cmake --install $(BUILD) --component lv2

# TOVRIX against the x42 and LSP equalizers in one run; only this target needs lilv and the peers.
bench-peers:
	@scripts/install-deps.sh --peers
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target bench_peers
	$(BUILD)/bench/peers/bench_peers

# Redraws the editor's film strips into plugin/resources/img/ (commit the result).
artwork: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target tovrix_artwork
	$(BUILD)/tools/artwork/tovrix_artwork --out plugin/resources/img

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
