# selfdoc: `make` builds it (the program with its DOS viewer and its page),
# `make install` installs it (`make uninstall` undoes it), `make demo` shows
# the sample document, `make test` builds and runs every test. Each installs
# what it needs first (scripts/setup.sh): building, the build packages alone;
# the tests and benchmarks, theirs too. Warnings are errors in all of these.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_SHORT_SECONDS ?= 5
PREFIX ?= /usr/local
UPDATE ?=

.PHONY: all setup setup-test configure configure-test build build-test demo test bench fuzz install uninstall package clean

all: build

setup:
	@scripts/setup.sh build

setup-test:
	@scripts/setup.sh test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELFDOC_WERROR=ON $(CMAKE_FLAGS)

configure: setup $(BUILD)/CMakeCache.txt

# The tests on, also in a build first configured without them.
configure-test: setup-test $(BUILD)/CMakeCache.txt
	@grep -q '^SELFDOC_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DSELFDOC_TESTS=ON

# The program, its man page and changelog: not the tests, even where they are configured.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target selfdoc selfdoc_docs

build-test: configure-test
	cmake --build $(BUILD) -j $(JOBS)

# The demo needs the selfdoc program alone, not the tests.
demo: configure
	cmake --build $(BUILD) --target selfdoc -j $(JOBS)
	$(BUILD)/app/selfdoc demo

# The suite, the suite under the sanitizers, a short fuzz run, the Debian
# package under lintian; the last line counts what passed, failed and skipped.
test: build-test
	BUILD=$(BUILD) JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SHORT_SECONDS) scripts/test.sh

# Each fuzz target for FUZZ_SECONDS (default 300), all at once.
fuzz: setup-test
	JOBS=$(JOBS) scripts/fuzz.sh

# bench/RESULTS.md is rewritten only with UPDATE=1.
bench: build-test
	BUILD=$(BUILD) UPDATE=$(UPDATE) bench/run.sh

# The program, its man page and completions under DESTDIR/PREFIX.
install: build
	scripts/install.sh install "$(BUILD)" "$(PREFIX)" "$(DESTDIR)"

# What install put there, and the folders it made once they are empty, gone
# again (the same PREFIX and DESTDIR); nothing is built.
uninstall:
	scripts/install.sh uninstall "$(BUILD)" "$(PREFIX)" "$(DESTDIR)"

# The Debian package, in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
