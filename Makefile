# selfdoc: `make` builds it, `make install` installs it (`make uninstall` undoes it), `make demo` shows the
# sample document, `make test` builds and runs every test. Each installs what
# it needs first (scripts/setup.sh): building, the build packages alone; the
# tests and benchmarks, theirs too.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_SHORT_SECONDS ?= 5
PREFIX ?= /usr/local

.PHONY: all setup setup-test configure configure-test build build-test demo test bench fuzz install uninstall package clean

all: build

setup:
	@scripts/setup.sh build

setup-test:
	@scripts/setup.sh test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: setup $(BUILD)/CMakeCache.txt

# The tests on, also in a build first configured without them.
configure-test: setup-test $(BUILD)/CMakeCache.txt
	@grep -q '^SELFDOC_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DSELFDOC_TESTS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-test: configure-test
	cmake --build $(BUILD) -j $(JOBS)

# The demo needs the selfdoc program alone, not the tests.
demo: configure
	cmake --build $(BUILD) --target selfdoc -j $(JOBS)
	$(BUILD)/app/selfdoc demo

test: build-test
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	JOBS=$(JOBS) scripts/sanitize.sh
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SHORT_SECONDS) scripts/fuzz.sh short

# Each fuzz target for FUZZ_SECONDS (default 300), all at once.
fuzz: setup-test
	JOBS=$(JOBS) scripts/fuzz.sh

bench: build-test
	BUILD=$(BUILD) bench/run.sh

# The program, its man page and completions under DESTDIR/PREFIX.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# What install put there, gone again (the same PREFIX and DESTDIR).
uninstall: build
	scripts/uninstall.sh "$(BUILD)" "$(PREFIX)" "$(DESTDIR)"

# The Debian package, in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
