// The page as a tablet app, in headless Chromium: installable (the browser finds no fault in its
// manifest), kept by its worker and played again with the server gone, a new build taken only at
// the next start, drawn at the device's pixels, a friendly picture with "Try again" when a file is
// missing or cut, the game going on without storage, storage that fails and recovers with one line
// each, the sound and the game put away with the page, the game's clock the same at any display
// rate, and a cancelled touch without an error. Every case has a fresh browser context of its own.
//
// Usage: node tablet_test.mjs WEB_FOLDER
import { spawn } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchChromium, newContext } from "./chromium.mjs";
import { decodePng } from "./png.mjs";

const webFolder = resolve(process.argv[2] || "build-web");
const here = new URL(".", import.meta.url).pathname;
const scratch = mkdtempSync(join(tmpdir(), "varnique-tablet-"));
let failures = 0;
const check = (name, ok, detail = "") => {
  if (!ok) failures++;
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? " (" + detail + ")" : ""}`);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const servers = [];  // every server started, stopped at the end whatever a case left behind
const serve = async (folder, port = 0) => {
  const server = spawn("python3", [join(here, "../../tools/web/serve.py"), folder, "--port", String(port)],
    { stdio: ["ignore", "pipe", "ignore"] });
  servers.push(server);
  server.address = await new Promise((done, fail) => {
    server.stdout.on("data", (d) => { const m = String(d).match(/open (http:\S+)/); if (m) done(m[1]); });
    server.on("exit", () => fail(new Error("the server did not start")));
  });
  return server;
};
const flags = ["--headless=new", "--autoplay-policy=document-user-activation-required", "--enable-unsafe-swiftshader",
  "--use-angle=swiftshader", "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--disable-quic", `--user-data-dir=${join(scratch, "profile")}`];
const browser = await launchChromium(flags);
const server = await serve(webFolder);

// A page in a context of its own, with its log (console and the browser's own messages) gathered.
const open = async (viewport = { width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isLandscape: true },
  context = null) => {
  const own = !context;
  if (own) context = await newContext(browser);
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  const cdp = await page.createCDPSession();
  await cdp.send("Log.enable");
  cdp.on("Log.entryAdded", ({ entry }) => log.push(`${entry.source} ${entry.level}: ${entry.text}`));
  await page.setViewport(viewport);
  const count = (text, from = 0) => log.slice(from).filter((l) => l.includes(text)).length;
  const waitFor = async (text, from = 0, ms = 30000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) if (count(text, from)) return true;
    return false;
  };
  // The game's count of steps brought up to now (a page at rest plays its rest's steps when woken),
  // and the page's time then.
  const clock = () => page.evaluate(async () => {
    if (!window.Module || !Module.varniqueWake) return [performance.now(), 0];
    Module.varniqueWake();
    for (let i = 0; i < 2; i++) await new Promise((r) => requestAnimationFrame(r));
    return [performance.now(), Module.varniqueFrames || 0];
  });
  const frames = async () => (await clock())[1];
  return { context, page, log, cdp, count, waitFor, clock, frames, close: () => (own ? context.close() : page.close()) };
};
const only = process.env.VARNIQUE_CASES ? process.env.VARNIQUE_CASES.split(",") : null;
const run = async (name, body) => {
  if (only && !only.includes(name)) return;
  try {
    await body();
  } catch (e) {
    check(name, false, e.message);
  }
};

await run("installable", async () => {
  // The browser's own profile: it installs nothing from a private context.
  const t = await open(undefined, browser.defaultBrowserContext());
  await t.page.goto(server.address, { waitUntil: "load" });
  const { installabilityErrors: errors } = await t.cdp.send("Page.getInstallabilityErrors");
  check("the browser finds the page installable", errors.length === 0, errors.map((e) => e.errorId).join(", "));
  const { url, errors: manifestErrors } = await t.cdp.send("Page.getAppManifest");
  const manifest = JSON.parse(readFileSync(join(webFolder, "manifest.webmanifest"), "utf8"));
  check("the page links a manifest without faults", url.endsWith("/manifest.webmanifest") && manifestErrors.length === 0,
    manifestErrors.map((e) => e.message).join("; "));
  check("the manifest asks for fullscreen, landscape, with the page's colours",
    manifest.display === "fullscreen" && manifest.orientation === "landscape" && manifest.start_url &&
    /^#[0-9a-f]{6}$/.test(manifest.theme_color) && /^#[0-9a-f]{6}$/.test(manifest.background_color));
  for (const [size, purpose] of [[192, "any"], [512, "any"], [192, "maskable"], [512, "maskable"]]) {
    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && i.purpose === purpose);
    const png = icon && decodePng(readFileSync(join(webFolder, icon.src)));
    const corner = png && png.pixels[3], middle = png && png.pixels[4 * (size * (size / 2) + size / 2) + 3];
    check(`a ${purpose} icon of ${size} pixels`, !!png && png.width === size && png.height === size && middle === 255 &&
      (purpose === "maskable" ? corner === 255 : corner < 255), icon ? icon.src : "none");
  }
  const head = await t.page.evaluate(() => ({
    touch: document.querySelector("link[rel=apple-touch-icon]")?.href,
    description: document.querySelector("meta[name=description]")?.content,
  }));
  const touchIcon = head.touch && (await t.page.evaluate((u) => fetch(u).then((r) => r.ok), head.touch));
  check("an apple-touch-icon and a description", touchIcon && head.description.length > 20, head.description);
  await t.close();
});

// Each case a copy of the build, so that the server can go and a build can change under the page.
await run("offline", async () => {
  const copy = join(scratch, "offline");
  cpSync(webFolder, copy, { recursive: true, filter: (f) => !f.includes("/shots") });
  let own = await serve(copy);
  const t = await open();
  const visited = Date.now();
  await t.page.goto(own.address, { waitUntil: "load" });
  check("the page draws its first frame", await t.waitFor("varnique: first frame"));
  const ready = await t.page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then(() => new Promise((done) => {
      const look = () => (navigator.serviceWorker.controller ? done(true) : setTimeout(look, 50));
      look();
    })),
    new Promise((done) => setTimeout(() => done(false), 30000))]));
  check("its worker is ready within 30 s of the first visit", ready, `${((Date.now() - visited) / 1000).toFixed(1)} s`);
  own.kill();
  await sleep(200);
  let mark = t.log.length;
  await t.page.reload({ waitUntil: "load" });
  check("with the server gone, the reloaded page draws the consent screen",
    (await t.waitFor("varnique: first frame", mark)) && (await t.waitFor("varnique: screen GDPRConsentPopup", mark)));

  // A new build on the server: found while she plays, taken at the next start, the old copy dropped.
  const worker = readFileSync(join(copy, "sw.js"), "utf8");
  writeFileSync(join(copy, "sw.js"), worker.replace(/const BUILD = "([0-9a-f]+)"/, 'const BUILD = "$1next"'));
  rmSync(join(copy, "sw.js.gz"), { force: true });
  // The same origin as before (the worker belongs to it): the server comes back on its port.
  own = await serve(copy, new URL(own.address).port);
  mark = t.log.length;
  const found = await t.page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    await r.update();
    for (let i = 0; i < 600 && !r.waiting; i++) await new Promise((d) => setTimeout(d, 50));
    return !!r.waiting;
  });
  await sleep(500);
  const cachesNow = await t.page.evaluate(() => caches.keys());
  check("a new build is found and waits while she plays", found && t.count("varnique: first frame", mark) === 0 &&
    cachesNow.length === 2, cachesNow.join(", "));
  // The next start: the app closed and opened again.
  await t.page.close();
  const again = await open(undefined, t.context);
  await again.page.goto(own.address, { waitUntil: "load" });
  await again.waitFor("varnique: first frame");
  const keys = await again.page.evaluate(async () => {
    for (let i = 0; i < 100 && (await caches.keys()).length > 1; i++) await new Promise((d) => setTimeout(d, 100));
    return caches.keys();
  });
  check("at the next start the new build is taken and the old copy dropped",
    keys.length === 1 && keys[0].endsWith("next"), keys.join(", "));
  own.kill();
  await t.context.close();
});

await run("device pixels", async () => {
  for (const [name, viewport] of [
    ["a tablet at a pixel ratio of 2", { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true }],
    ["a phone held upright at 3", { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false }],
    // The address bar showing: the visible viewport is shorter than the page's layout height.
    ["a phone in landscape under its address bar", { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true, bar: 56 }],
  ]) {
    const t = await open(viewport);
    if (viewport.bar) {
      await t.page.evaluateOnNewDocument((bar) => {
        const height = Object.getOwnPropertyDescriptor(VisualViewport.prototype, "height").get;
        Object.defineProperty(VisualViewport.prototype, "height", { get() { return height.call(this) - bar; } });
      }, viewport.bar);
    }
    await t.page.goto(server.address, { waitUntil: "load" });
    await t.waitFor("varnique: first frame");
    await t.frames();
    await sleep(300);
    const got = await t.page.evaluate(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cw: r.width, ch: r.height, vw: visualViewport.width, vh: visualViewport.height };
    });
    const dpr = viewport.deviceScaleFactor;
    check(`${name}: the canvas fills the visible viewport at the device's pixels`,
      got.cw === got.vw && got.ch === got.vh && got.ch === viewport.height - (viewport.bar || 0) &&
      got.w === got.cw * dpr && got.h === got.ch * dpr, JSON.stringify(got));
    await t.close();
  }
});

await run("failures", async () => {
  // A missing file, a download cut short, one that stops coming (after 30 s): the picture and its
  // button, never a bar for ever; the button loads the page again, and then it plays.
  for (const [name, file, answer] of [
    ["a missing data file", "varnique.data", (bytes) => ({ status: 404, body: "gone" })],
    ["a cut data file", "varnique.data", (bytes) => ({ status: 200, body: bytes.subarray(0, bytes.length >> 1) })],
    ["a missing game", "varnique.wasm", () => ({ status: 404, body: "gone" })],
    ["a data file that never comes", "varnique.data", null],
  ]) {
    const t = await open();
    const bytes = readFileSync(join(webFolder, file));
    let spoil = true;
    await t.page.setRequestInterception(true);
    t.page.on("request", (request) => {
      if (spoil && request.url().endsWith("/" + file)) {
        if (!answer) return;  // left unanswered
        const { status, body } = answer(bytes);
        request.respond({ status, contentType: "application/octet-stream", body: Buffer.from(body) });
      } else {
        request.continue();
      }
    });
    await t.page.goto(server.address, { waitUntil: "load" });
    let shown = false;
    for (const end = Date.now() + (answer ? 15000 : 45000); !shown && Date.now() < end; await sleep(100))
      shown = await t.page.evaluate(() => getComputedStyle(document.getElementById("again")).display !== "none" &&
        document.getElementById("again").offsetWidth > 0 && document.getElementById("loading")?.style.display === "none");
    check(`${name}: a picture and "Try again"`, shown && !t.count("varnique: first frame"));
    spoil = false;
    const mark = t.log.length;
    await Promise.all([t.page.waitForNavigation({ waitUntil: "load" }), t.page.click("#again")]);
    check(`${name}: "Try again" then plays`, await t.waitFor("varnique: first frame", mark));
    await t.close();
  }
});

await run("no storage", async () => {
  const t = await open();
  await t.page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  await t.page.goto(server.address, { waitUntil: "load" });
  const plays = (await t.waitFor("varnique: screen GDPRConsentPopup")) && !t.count("page error");
  await sleep(2500);
  const note = await t.page.evaluate(() => document.getElementById("note")?.textContent || "");
  check("without IndexedDB the game plays and says once that it cannot keep anything",
    plays && t.count("storage cannot be used") === 1 && note.includes("keep") && !t.count("could not be stored"),
    t.log.filter((l) => l.includes("storage")).join("; "));
  await t.close();
});

await run("storage that recovers", async () => {
  // The browser's storage failing two ways: a full quota aborts the write without a word, a refusal
  // fails it with an error. Either way the log says so once, however often the page tries, and once
  // when writing works again; what failed is written then.
  for (const [name, spoil] of [
    ["a full quota", () => {
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (...args) {
        const t = transaction.apply(this, args);
        if (window.varniqueFull && args[1] === "readwrite") setTimeout(() => t.abort());
        return t;
      };
    }],
    ["storage refusing writes", () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.varniqueFull) throw new DOMException("refused", "UnknownError");
        return put.apply(this, args);
      };
    }],
  ]) {
    const t = await open();
    await t.page.evaluateOnNewDocument(spoil);
    await t.page.goto(server.address, { waitUntil: "load" });
    await t.waitFor("varnique: first frame");
    const mark = t.log.length;
    await t.page.evaluate(() => { window.varniqueFull = true; FS.writeFile("/data/kept.txt", "kept"); });
    const warned = await t.waitFor("could not be stored", mark, 15000);
    await sleep(4000);
    check(`${name}: a failed write logs one warning, not one a second`,
      warned && t.count("could not be stored", mark) === 1 && !t.count("stored again", mark));
    await t.page.evaluate(() => { window.varniqueFull = false; });
    check(`${name}: the next write works and says so once`, (await t.waitFor("stored again", mark, 15000)) &&
      (await sleep(2500), t.count("stored again", mark) === 1));
    const reloaded = t.log.length;
    await t.page.reload({ waitUntil: "load" });
    await t.waitFor("varnique: first frame", reloaded);
    const kept = await t.page.evaluate(() => { try { return FS.readFile("/data/kept.txt", { encoding: "utf8" }); } catch (e) { return e.message; } });
    check(`${name}: what failed to be written is there after a reload`, kept === "kept", kept);
    await t.close();
  }
});

await run("put away", async () => {
  const t = await open();
  await t.page.goto(server.address, { waitUntil: "load" });
  await t.waitFor("varnique: first frame");
  await t.page.touchscreen.tap(5, 5);
  const running = await t.waitFor("varnique: sound running", 0, 5000);
  const setVisible = (state) => t.page.evaluate((s) => {
    Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
    Object.defineProperty(document, "hidden", { value: s === "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
  let mark = t.log.length;
  await setVisible("hidden");
  const suspended = await t.waitFor("varnique: sound suspended", mark, 5000);
  await sleep(300);
  const before = await t.frames();
  await sleep(1000);
  const still = (await t.frames()) === before;
  check("hidden, the page suspends its sound and the game", running && suspended && still,
    `${running ? "" : "the sound never ran; "}${still ? "" : "the game played on"}`);
  mark = t.log.length;
  await setVisible("visible");
  const resumed = await t.waitFor("varnique: sound running", mark, 5000);
  await sleep(1000);
  const played = (await t.frames()) - before;
  check("shown again, the sound and the game resume", resumed && played >= 10, `${played} steps in 1 s`);
  await t.close();
});

await run("display rates", async () => {
  // The browser's frames at a chosen rate; the game's time over the same real seconds is the same.
  const seconds = {};
  for (const hz of [120, 60, 30]) {
    const t = await open();
    await t.page.evaluateOnNewDocument((rate) => {
      window.varniqueDisplayFrames = 0;
      const start = performance.now();
      window.requestAnimationFrame = (f) => setTimeout(() => {
        window.varniqueDisplayFrames++;
        f(performance.now());
      }, Math.max(0, start + (Math.floor((performance.now() - start) * rate / 1000) + 1) * 1000 / rate - performance.now()));
    }, hz);
    await t.page.goto(server.address, { waitUntil: "load" });
    await t.waitFor("varnique: screen GDPRConsentPopup");
    await sleep(500);
    const at = async () => [...(await t.clock()), await t.page.evaluate(() => window.varniqueDisplayFrames)];
    const [t0, s0, d0] = await at();
    await sleep(3000);
    const [t1, s1, d1] = await at();
    const real = (t1 - t0) / 1000;
    seconds[hz] = (s1 - s0) / 60 / real;
    console.log(`measured: at ${hz} Hz, ${((d1 - d0) / real).toFixed(0)} browser frames a second, ` +
      `${seconds[hz].toFixed(3)} s of the game's time a real second`);
    await t.close();
  }
  check("at 120, 60 and 30 Hz the game's time follows the real clock",
    Object.values(seconds).every((s) => Math.abs(s - 1) < 0.1), JSON.stringify(seconds));
});

await run("touch cancelled", async () => {
  const t = await open();
  await t.page.goto(server.address, { waitUntil: "load" });
  await t.waitFor("varnique: first frame");
  const touch = { x: 300, y: 300, id: 1 };
  await t.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [touch] });
  await sleep(100);
  await t.cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
  await sleep(500);
  check("a cancelled touch logs no error", !t.count("Ignored attempt to cancel") && !t.count("page error"),
    t.log.filter((l) => l.includes("cancel")).join("; "));
  await t.close();
});

await browser.close();
for (const s of servers) s.kill();
rmSync(scratch, { recursive: true, force: true });
console.log(failures ? `${failures} failed` : "all passed");
process.exit(failures ? 1 : 0);
