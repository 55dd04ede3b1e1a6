# Thin wrapper over CMake. `make run` and `make test` do all set-up on a fresh machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc)
DATA_HOME  ?= $(if $(XDG_DATA_HOME),$(XDG_DATA_HOME),$(HOME)/.local/share)/dietrix

.PHONY: all deps build asan test run monkey fuzz fuzz-build bench bench-bytes bench-callgrind clean format
.PHONY: install uninstall deb

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDIETRIX_SANITIZE=ON

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

asan: $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test: build asan fuzz-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	scripts/fuzz $(FUZZ_BUILD) 10

# Starts the suite on the user's own data directory, made from build/demo on first use.
run: build
	@scripts/run-suite $(BUILD) "$(DATA_HOME)"

# One million random keys (five seeds of 200000) under the sanitizers; checks that nothing outside
# the monkey's data directories changed.
monkey: asan
	scripts/monkey $(ASAN_BUILD) --seeds 11,12,13,14,15 --keys 200000

# The benchmark table (Google Benchmark, in a RelWithDebInfo build of its own); not part of `make test`.
bench: | deps
	@scripts/bench-build $(BENCH_BUILD)
	$(BENCH_BUILD)/bench/dietrix-bench

# Bytes the real terminal backend writes for a tour of every screen, against the least it could.
bench-bytes: | deps
	BENCH_BUILD=$(BENCH_BUILD) scripts/bench-bytes

# Instruction counts of the same tour under callgrind, comparable from one machine to the next.
bench-callgrind: | deps
	BENCH_BUILD=$(BENCH_BUILD) scripts/bench-callgrind

# Installing: PREFIX (default /usr/local) and DESTDIR as usual; uninstall takes the same two.
PREFIX ?= /usr/local

install: build
	DESTDIR="$(DESTDIR)" scripts/install-files install $(BUILD) "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" scripts/install-files uninstall $(BUILD) "$(PREFIX)"

# The Debian package (installed under /usr), in $(BUILD)/packages/.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 600

$(FUZZ_BUILD)/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIETRIX_FUZZ=ON -DDIETRIX_WERROR=OFF

fuzz-build: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

# Every fuzz target for FUZZ_SECONDS each (ten minutes by default), side by side on the cores.
fuzz: fuzz-build
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)
