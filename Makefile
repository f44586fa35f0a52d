# Thin wrapper over CMake. `make play` builds the game and plays it; `make test` builds and runs
# every test; `make install`, `make deb`: see the README.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
# The builds inside say nothing of entering and leaving directories.
MAKEFLAGS += --no-print-directory
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

.PHONY: all game play test test-release test-asan bench install uninstall deb check-deb clean format check-format tidy tidy-fix web web-serve web-test

all: game

# Only the game and its assets; the first configure leaves the tests and benchmarks out, so that
# playing needs neither GoogleTest nor the benchmark library (`make test` switches them on).
game:
	@tools/install-deps.sh build run
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DVARNIQUE_TESTS=OFF -DVARNIQUE_BENCH=OFF
	cmake --build $(BUILD) --target varnique varnique_packaging -j $(JOBS)

play: game
	@tools/play.sh $(BUILD)

test: test-release test-asan

test-release:
	@tools/install-deps.sh build run test
	$(CONFIGURE) -DVARNIQUE_TESTS=ON -DVARNIQUE_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under the address and undefined-behaviour sanitizers.
test-asan:
	@tools/install-deps.sh build run test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARNIQUE_SANITIZE=ON -DVARNIQUE_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The game's own costs (idle, painting, memory, start-up) on the real binary; see bench/README.md.
bench: test-release
	python3 bench/app/app_bench.py $(BUILD)/varnique --json $(BUILD)/app_bench.json
	@echo "the kernel's and the drawing's benchmarks are in $(BUILD)/bench; see bench/README.md"

# What `make game` built, into $(DESTDIR)$(PREFIX) (default /usr/local); it builds nothing, and what
# it writes into the build folder (the list of files, the folders it made) is handed back to the
# folder's owner, so that `sudo make install` leaves no file of root's there.
INSTALL_ROOT = $(DESTDIR)$(PREFIX)
install:
	@[ -x $(BUILD)/varnique ] || { echo "varnique: build the game first: make game"; exit 1; }
	@find "$(INSTALL_ROOT)" -type d 2>/dev/null | sort >$(BUILD)/install_folders_before.txt
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	@find "$(INSTALL_ROOT)" -type d | sort | comm -13 $(BUILD)/install_folders_before.txt - >>$(BUILD)/install_folders.txt
	@rm -f $(BUILD)/install_folders_before.txt
	@chown --reference=$(BUILD) $(BUILD)/install_manifest.txt $(BUILD)/install_folders.txt

# Removes what `make install` wrote, as its list names it, then the folders it made, once empty.
uninstall:
	@[ -f $(BUILD)/install_manifest.txt ] || { echo "varnique: nothing was installed from $(BUILD)"; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f
	rm -rf "$(INSTALL_ROOT)/share/varnique" "$(INSTALL_ROOT)/share/doc/varnique"
	@[ ! -f $(BUILD)/install_folders.txt ] || sort -ru $(BUILD)/install_folders.txt | \
	  while read -r d; do [ ! -d "$$d" ] || rmdir --ignore-fail-on-non-empty "$$d"; done
	@rm -f $(BUILD)/install_folders.txt

# The Debian package, $(BUILD)/varnique_VERSION_ARCH.deb.
deb: game
	@tools/install-deps.sh package
	cd $(BUILD) && cpack -G DEB

# The validators on what `make deb` made.
check-deb: deb
	desktop-file-validate packaging/com.varnique.game.desktop
	appstreamcli validate --pedantic packaging/com.varnique.game.metainfo.xml
	lintian --info $(BUILD)/varnique_*.deb

# The browser build in $(WEB_BUILD)/ (see the README); its libraries are built once and cached.
WEB_BUILD ?= build-web
BIND ?= 127.0.0.1
PORT ?= 8080
web:
	@tools/install-deps.sh build run web
	BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) tools/web/build.sh

web-serve: web
	tools/web/serve.py $(WEB_BUILD) --bind $(BIND) --port $(PORT)

# The page played in headless Chromium beside the native game (shots in $(WEB_BUILD)/shots), then
# as a tablet app: installed, offline, failing, put away, at other display rates.
web-test: game web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/browser_test.mjs $(BUILD)/varnique $(WEB_BUILD) $(WEB_BUILD)/shots
	node tests/web/tablet_test.mjs $(WEB_BUILD)

format:
	@tools/format.sh

check-format:
	@tools/install-deps.sh test
	@tools/format.sh --check

# clang-tidy's checks (.clang-tidy) over the Release build's compile database; tidy-fix renames
# what breaks the naming style (after make web, the browser's own sources too). See CONTRIBUTING.md.
# The configure keeps the database up to date with the sources.
tidy:
	@tools/install-deps.sh test
	@$(CONFIGURE) -DVARNIQUE_TESTS=ON -DVARNIQUE_BENCH=ON >/dev/null
	BUILD=$(BUILD) JOBS=$(JOBS) tools/tidy.sh

tidy-fix:
	@tools/install-deps.sh test
	@$(CONFIGURE) -DVARNIQUE_TESTS=ON -DVARNIQUE_BENCH=ON >/dev/null
	BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) tools/tidy.sh --fix

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
