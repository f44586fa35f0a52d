// Plays the browser build in headless Chromium, as a child would with a finger, beside the native
// game at the same size: the consent screen shows, between its beats the page asks the browser for
// no frames and a touch wakes it for the next one, a tap on the tick reaches the main menu and
// starts the sound, the play button reaches the characters (held back by the rest of the game's files
// still on their way: it waits under its cover, then opens), and a reload keeps the consent. Then
// two whole rounds, one with the mouse and one with a finger: a character, the wash (soap, shower,
// towel, cream), a nail opened and painted, a ring and a background, the photo, the photo saved to
// the gallery and shared, each through the grown-up gate answered on its keypad as a parent would,
// and the next character. The pictures are compared with the native renderer's.
//
// Usage: node browser_test.mjs NATIVE_BINARY WEB_FOLDER SHOTS_FOLDER
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launchChromium } from "./chromium.mjs";
import { compare, decodePng } from "./png.mjs";

const [nativeBinary, webFolder, shotsFolder] = process.argv.slice(2).map((p) => resolve(p));
const here = new URL(".", import.meta.url).pathname;
const width = 1280, height = 720;
const results = [];
const check = (name, ok, detail = "") => {
  results.push(ok);
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? " (" + detail + ")" : ""}`);
};
mkdirSync(shotsFolder, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), "varnique-web-"));

// A round, step by step. The native game plays it from its script, with a dump of the screen
// before every step that touches; the page is touched where that dump places the step's targets
// (a target is the end of an object's name path, with the point at fractions of its rectangle).
// wait: seconds of the game's time after the step (the page waits for as many frames); then: the
// screen the step leads to; gate: the step opens the grown-up gate (webGate: only in the page,
// where the gallery's picture leaves the game as a download).
const washing = ["soap", "shower", "towel", "cream"].flatMap((tool, i) => [
  { tap: `Table/${i}/${tool}`, wait: 0.5 },
  { rub: `${tool}OnScreen/${tool}`, to: "Hand/Dirt", hold: 4.3, wait: 0.5 },
]);
const painting = [0.3, 0.5, 0.7].map((x) => ({ stroke: "NailTouch", from: [x, 0.15], to: [x, 0.85], wait: 0.1 }));
// Each round goes straight to the photo; leaving it within its first seconds asks nothing.
const rounds = ["mouse", "finger"];
const roundOf = (name) => [
  { tap: "CharacterGrid/3", wait: 0.5 },
  { tap: "Stage/Figure3", then: "HandWashPanel", wait: 0.5 },
  ...washing,
  { tap: "BottomRight/NextButton", then: "HandDecorationPanel", wait: 0.5 },
  { tap: "Nails/2/NailContainer", wait: 1.2 },
  { tap: "FingerTabs/0", wait: 0.1 },
  { tap: "Families/red", wait: 0.2 },
  { tap: "Palette/3", wait: 0.5 },
  ...painting,
  { tap: "ApplyOneButton", wait: 1.2 },
  { tap: "Tabs/2", wait: 0.3 },
  { tap: "Rings/Ring4", wait: 0.2 },
  { tap: "Fingers/1", wait: 0.3 },
  { tap: "Tabs/3", wait: 0.3 },
  { tap: "Backgrounds/Background2", wait: 0.3 },
  { tap: "FinishCorner/NextButton", wait: 1.8 },
  { shot: "photo" },
  { tap: "Left/CameraButton", webGate: true, wait: 0.8 },
  { tap: "Left/ShareButton", gate: true, wait: 0.8 },
  { tap: "Right/NextCharacterButton", then: "SelectionScene", wait: 0.5 },
];
const at = (target, fx = 0.5, fy = 0.5) => `@${target}:${fx},${fy}`;
const roundScript = (name) => roundOf(name).map((step, i) => {
  const lines = [`dump ${name}-${i}`];
  if (step.tap) lines.push(`tap @${step.tap}`);
  if (step.rub) lines.push(`touch 0 down @${step.rub}`, "wait 0.1", `touch 0 move @${step.to}`, `wait ${step.hold}`,
    `touch 0 up @${step.to}`);
  if (step.stroke) lines.push(`touch 0 down ${at(step.stroke, ...step.from)}`, "wait 0.05",
    `touch 0 move ${at(step.stroke, 0.5 * (step.from[0] + step.to[0]), 0.5 * (step.from[1] + step.to[1]))}`,
    "wait 0.05", `touch 0 move ${at(step.stroke, ...step.to)}`, "wait 0.05", `touch 0 up ${at(step.stroke, ...step.to)}`);
  if (step.gate) lines.push("wait 0.2", `dump ${name}-${i}-gate`, "gate pass");
  if (step.then) lines.push("wait 0.1", `expect state ${step.then}`);
  if (step.wait) lines.push(`wait ${step.wait}`);
  if (step.shot) lines.push(`shot native-${step.shot}-${name}`);
  return lines.join("\n");
}).join("\n");

// The native game at the same size: where the buttons are, and what each screen looks like.
const script = `frames 2
wait 1
shot native-consent
dump
tap @GDPRConsent/Dialog/PanelContainer/AgreeButton
wait 2
shot native-menu
dump
tap @MainMenuPanel/PlayButton
wait 2
shot native-characters
${rounds.map(roundScript).join("\n")}
`;
writeFileSync(join(scratch, "reference.txt"), script);
const native = spawnSync(nativeBinary, ["--headless", "--size", `${width}x${height}`, "--data", join(scratch, "data"),
  "--script", join(scratch, "reference.txt"), "--shots", shotsFolder], { encoding: "utf8", maxBuffer: 64 << 20 });
writeFileSync(join(shotsFolder, "native-log.txt"), native.stdout + native.stderr);
if (native.status !== 0) {
  console.log(native.stdout.split("\n").filter((l) => l.startsWith("varnique:")).join("\n"), native.stderr.slice(-4000));
  throw new Error("the native reference run failed");
}
// The dumps by name ("" for the first ones), each a list of [path, x, y, w, h], topmost first.
const dumps = new Map();
{
  let name = "";
  for (const line of native.stdout.split("\n")) {
    const head = line.match(/^== (.*)$/);
    if (head) { name = head[1]; continue; }
    const m = line.match(/^(.*) (-?[\d.]+) (-?[\d.]+) ([\d.]+) ([\d.]+)$/);
    if (!m) continue;
    if (!dumps.has(name)) dumps.set(name, []);
    dumps.get(name).push([m[1], +m[2], +m[3], +m[4], +m[5]]);
  }
}
const place = (dump, target, fx = 0.5, fy = 0.5) => {
  for (const [path, x, y, w, h] of dumps.get(dump) || [])
    if (path === target || path.endsWith("/" + target)) return { x: x + fx * w, y: y + fy * h };
  throw new Error(`${target} is not on the native screen (${dump || "the first screens"})`);
};
const agree = place("", "GDPRConsent/Dialog/PanelContainer/AgreeButton"), play = place("", "MainMenuPanel/PlayButton");

// The page, served as make web-serve serves it.
const server = spawn("python3", [join(here, "../../tools/web/serve.py"), webFolder, "--port", "0"],
  { stdio: ["ignore", "pipe", "ignore"] });
const address = await new Promise((done, fail) => {
  server.stdout.on("data", (d) => { const m = String(d).match(/open (http:\S+)/); if (m) done(m[1]); });
  server.on("exit", () => fail(new Error("the server did not start")));
});

// Sound only after a gesture, as on a tablet, so that the test sees the page start it.
const flags = ["--headless=new", "--autoplay-policy=document-user-activation-required", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
  `--user-data-dir=${join(scratch, "profile")}`];
const browser = await launchChromium(flags);
const log = [];
let failed = false;
try {
  const page = await browser.newPage();
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isLandscape: true });
  const seen = (text, from = 0) => log.slice(from).some((l) => l.includes(text));
  // While the rounds hold the game to the steps the test grants, waiting for the log grants one
  // a poll, so that the game goes on (slower than its clock) to what is awaited.
  let grant = null;
  const waitFor = async (text, from = 0, ms = 20000) => {
    for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) {
      if (seen(text, from)) return true;
      if (grant) await grant(1);
    }
    return false;
  };
  const sameAsNative = async (name) => {
    const shot = join(shotsFolder, `web-${name}.png`);
    await page.screenshot({ path: shot });
    const d = compare(decodePng(readFileSync(shot)), decodePng(readFileSync(join(shotsFolder, `native-${name}.png`))));
    check(`the ${name} screen looks as in the native game`, d.mean < 8 && d.farShare < 0.05,
      `mean difference ${d.mean.toFixed(2)} levels, ${(d.farShare * 100).toFixed(2)}% of pixels far off`);
  };

  // The rest of the game's files held back until the characters are asked for: the first screens
  // need none of them, and a screen that does waits for them.
  let heldMore = null, holdMore = true;
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (holdMore && request.url().endsWith("/varnique-more.data")) heldMore = request;
    else request.continue();
  });
  const waiting = () => page.evaluate(() => getComputedStyle(document.getElementById("waiting")).display !== "none");

  // The display frames the page asked for, counted; and for the first touch, how the page was then
  // and its next display frame.
  await page.evaluateOnNewDocument(() => {
    window.varniqueDisplayFrames = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => ask((time) => {
      f(time);
      const touched = window.varniqueTouched;
      window.varniqueDisplayFrames++;
      if (touched && !touched.next) touched.next = { at: performance.now(), steps: Module.varniqueFrames };
    });
    window.addEventListener("pointerdown", () => {
      const rest = window.Module && Module.varniqueRest;
      window.varniqueTouched ||= { at: performance.now(), steps: Module.varniqueFrames, asleep: !!rest?.asleep,
        wakeAt: rest?.wakeAt };
    }, { capture: true });
  });
  const started = Date.now();
  await page.goto(address, { waitUntil: "load" });
  check("the page draws its first frame", await waitFor("varnique: first frame"));
  const firstFrame = await page.evaluate(() => window.varniqueFirstFrame);
  console.log(`measured: first frame ${Math.round(firstFrame)} ms after the page's start (${Date.now() - started} ms wall)`);
  check("the consent screen shows", await waitFor("varnique: screen GDPRConsentPopup"));
  await new Promise((r) => setTimeout(r, 1000));
  await sameAsNative("consent");

  // Between its beats the consent rests: the page sleeps and asks the browser for no frames, and
  // a touch in a long rest is played on the next display frame, not when the rest ends.
  const resting = () => page.evaluate(() => {
    const rest = Module.varniqueRest;
    return { ahead: rest.asleep ? rest.wakeAt - performance.now() : 0, frames: window.varniqueDisplayFrames };
  });
  let rest = { ahead: 0 };
  for (const end = Date.now() + 20000; Date.now() < end && rest.ahead < 800; await new Promise((r) => setTimeout(r, 20)))
    rest = await resting();
  await new Promise((r) => setTimeout(r, 300));
  const slept = await resting();
  check("the resting consent asks the browser for no frames", rest.ahead >= 800 && slept.frames === rest.frames &&
    slept.ahead > 0, `${(rest.ahead / 1000).toFixed(2)} s of rest ahead, ${slept.frames - rest.frames} frames in 0.3 s`);
  let mark = log.length;
  check("the sound waits for a tap", seen("varnique: sound suspended") && !seen("varnique: sound running"));
  await page.touchscreen.touchStart(agree.x, agree.y);
  let touched = null;
  for (const end = Date.now() + 5000; Date.now() < end && !touched?.next; await new Promise((r) => setTimeout(r, 10)))
    touched = await page.evaluate(() => window.varniqueTouched);
  await page.touchscreen.touchEnd();
  check("a touch in the rest is played on the next display frame", touched?.asleep && touched.next &&
    touched.next.steps > touched.steps && touched.next.at < touched.wakeAt,
    touched?.next ? `${(touched.next.at - touched.at).toFixed(0)} ms after the touch, ` +
      `${((touched.wakeAt - touched.next.at) / 1000).toFixed(2)} s before the rest's end` : "no frame");
  check("the sound runs after the first tap", await waitFor("varnique: sound running", mark, 5000));
  check("a tap on the tick reaches the main menu", await waitFor("varnique: screen MainMenu", mark));
  await new Promise((r) => setTimeout(r, 2000));
  await sameAsNative("menu");

  check("the consent and the menu need nothing of the rest of the game", heldMore !== null &&
    !seen("waiting for the screen's files") && !(await waiting()));

  mark = log.length;
  await page.touchscreen.tap(play.x, play.y);
  const waited = (await waitFor("varnique: waiting for the screen's files", mark)) && (await waiting());
  const stepsWaiting = await page.evaluate(() => Module.varniqueFrames);
  await new Promise((r) => setTimeout(r, 1000));
  check("the characters, asked for before their pictures came, wait under the cover",
    waited && (await waiting()) && (await page.evaluate(() => Module.varniqueFrames)) === stepsWaiting &&
    !seen("Missing", mark) && !seen("Unreadable", mark));
  holdMore = false;
  heldMore.continue();
  check("then the play button reaches the characters", (await waitFor("varnique: the screen's files have come", mark)) &&
    (await waitFor("varnique: screen SelectionScene", mark)) && !(await waiting()));
  await new Promise((r) => setTimeout(r, 2000));
  await sameAsNative("characters");

  mark = log.length;
  await page.reload({ waitUntil: "load" });
  check("after a reload the game comes back", await waitFor("varnique: first frame", mark));
  check("and goes to the main menu without asking for consent again",
    (await waitFor("varnique: screen MainMenu", mark)) && !seen("varnique: screen GDPRConsentPopup", mark));

  // The rounds: the game's clock is its count of steps (a sixtieth of a second each), read without
  // a gesture's rights. The rounds hold the game to the steps the test grants, as the native
  // script's waits do, so that the page's game time does not depend on how fast this machine is.
  const cdp = await page.createCDPSession();
  const inPage = async (expression) =>
    (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true })).result.value;
  const waitFrames = async (n) => {
    n = Math.max(1, Math.round(n));
    if (grant) {
      await grant(n);
      for (const end = Date.now() + 20000 + 100 * n; Date.now() < end; await new Promise((r) => setTimeout(r, 15)))
        if ((await inPage("Module.varniqueStepBudget")) <= 0) return;
    } else {
      // A page at rest counts its rest's steps when woken.
      const steps = () => inPage("Module.varniqueWake(), Module.varniqueFrames || 0");
      const until = (await steps()) + n;
      for (const end = Date.now() + 20000 + 100 * n; Date.now() < end; await new Promise((r) => setTimeout(r, 15)))
        if ((await steps()) >= until) return;
    }
    throw new Error(`the page did not play ${n} frames`);
  };
  const downloads = join(scratch, "downloads");
  mkdirSync(downloads, { recursive: true });
  const browserCdp = await browser.target().createCDPSession();
  await browserCdp.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
  const downloaded = [];
  browserCdp.on("Browser.downloadWillBegin", (e) => downloaded.push({ guid: e.guid, name: e.suggestedFilename, done: false }));
  browserCdp.on("Browser.downloadProgress", (e) => {
    const d = downloaded.find((x) => x.guid === e.guid);
    if (d && e.state === "completed") d.done = true;
  });
  // A picture that left the page: its name, and its size once decoded.
  const nextDownload = async (from) => {
    for (const end = Date.now() + 10000; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) {
      const d = downloaded.slice(from).find((x) => x.done);
      if (d) {
        try {
          const png = decodePng(readFileSync(join(downloads, d.guid)));
          return `${d.name}, ${png.width}x${png.height}`;
        } catch (e) {
          return `${d.name}, not a picture: ${e.message}`;
        }
      }
    }
    return null;
  };
  const ones = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
    "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"];
  const tens = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"];
  const number = (words) => words.split("-").reduce((n, w) => n + (ones.includes(w) ? ones.indexOf(w) : 10 * tens.indexOf(w)), 0);

  const hands = {
    mouse: {
      down: async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.down(); },
      move: (p) => page.mouse.move(p.x, p.y, { steps: 4 }),
      up: () => page.mouse.up(),
    },
    finger: {
      down: (p) => page.touchscreen.touchStart(p.x, p.y),
      move: async (p) => { await page.touchscreen.touchMove(p.x, p.y); },
      up: () => page.touchscreen.touchEnd(),
    },
  };
  const playRound = async (name) => {
    const hand = hands[name];
    const touch = async (p) => { await hand.down(p); await waitFrames(2); await hand.up(); await waitFrames(1); };
    // What a parent does at the gate: reads the sum and types its two digits.
    const answerGate = async (keys, from) => {
      if (!(await waitFor("grown-up gate: What is", from, 5000))) return false;
      const question = log.slice(from).find((l) => l.includes("grown-up gate: What is"));
      const [, a, b] = question.match(/What is (\S+) plus (\S+)\?/);
      const answer = String(number(a) + number(b)).padStart(2, "0");
      for (const digit of answer) await touch(place(keys, `Keys/${digit}`));
      return waitFor("grown-up gate: passed", from, 5000);
    };
    const round = roundOf(name), gateDump = `${name}-${round.findIndex((s) => s.gate)}-gate`;
    for (const [i, step] of round.entries()) {
      const dump = `${name}-${i}`, mark = log.length, downloadMark = downloaded.length;
      if (step.tap) await touch(place(dump, step.tap));
      if (step.rub) {
        await hand.down(place(dump, step.rub));
        await waitFrames(6);
        await hand.move(place(dump, step.to));
        await waitFrames(step.hold * 60);
        await hand.up();
      }
      if (step.stroke) {
        const [from, to] = [step.from, step.to];
        await hand.down(place(dump, step.stroke, ...from));
        await waitFrames(3);
        await hand.move(place(dump, step.stroke, 0.5 * (from[0] + to[0]), 0.5 * (from[1] + to[1])));
        await waitFrames(3);
        await hand.move(place(dump, step.stroke, ...to));
        await waitFrames(3);
        await hand.up();
      }
      if (step.gate || step.webGate) {
        const what = step.gate ? "the photo's share" : "the photo for the gallery";
        check(`${name}: ${what} waits behind the grown-up gate, which its keypad passes`,
          await answerGate(step.gate ? `${dump}-gate` : gateDump, mark));
        if (step.webGate) {
          check(`${name}: the gallery's picture is downloaded`,
            (await waitFor("gallery: downloaded", mark, 5000)) && (await nextDownload(downloadMark)) !== null,
            (await nextDownload(downloadMark)) || "no download");
        } else if (name === "finger") {
          check(`${name}: the photo goes to the browser's share sheet, within the tap's activation`,
            (await waitFor("share: the browser's share sheet", mark, 5000)) && (await waitFor("test: shared", mark, 5000)) &&
            seen("image/png active", mark), log.slice(mark).find((l) => l.startsWith("test: shared")) || "not shared");
        } else {
          check(`${name}: without a share sheet the photo is downloaded`,
            (await waitFor("share: downloaded", mark, 5000)) && (await nextDownload(downloadMark)) !== null,
            (await nextDownload(downloadMark)) || "no download");
        }
      }
      if (step.then)
        check(`${name}: ${step.tap || step.rub} leads to ${step.then}`, await waitFor(`varnique: screen ${step.then}`, mark));
      if (step.wait) await waitFrames(step.wait * 60);
      if (step.shot) await sameAsNative(`${step.shot}-${name}`);
    }
  };

  // The mouse on a page without a share sheet; the finger where the browser has one (here one that
  // only records what it is given, and whether the tap that led to it still lets the page share).
  const hasShare = await inPage("typeof navigator.share === 'function'");
  console.log(`measured: this browser ${hasShare ? "has" : "has no"} share sheet of its own`);
  await inPage("Object.defineProperty(navigator, 'canShare', { value: undefined, configurable: true }); true");
  mark = log.length;
  await page.mouse.click(play.x, play.y);
  check("mouse: the play button reaches the characters", await waitFor("varnique: screen SelectionScene", mark));
  await waitFrames(30);
  await inPage("Module.varniqueStepBudget = 0");
  grant = (n) => inPage(`Module.varniqueStepBudget += ${n}`);
  const roundsFrom = { frames: await inPage("Module.varniqueFrames"), time: Date.now() };
  await playRound("mouse");
  await inPage(`Object.defineProperty(navigator, 'canShare', { value: (d) => !!(d && d.files && d.files.length), configurable: true });
    Object.defineProperty(navigator, 'share', { configurable: true, value: async (d) => {
      const f = d.files[0], bytes = (await f.arrayBuffer()).byteLength;
      console.log("test: shared " + f.name + " " + bytes + " bytes " + f.type + (navigator.userActivation.isActive ? " active" : " inactive"));
    } }); true`);
  await playRound("finger");
  const played = (await inPage("Module.varniqueFrames")) - roundsFrom.frames, took = (Date.now() - roundsFrom.time) / 1000;
  console.log(`measured: the two rounds took ${took.toFixed(1)} s, ${played} frames (${(played / took).toFixed(1)} a second)`);
  check("no error in the page", !log.some((l) => l.startsWith("error:") || l.startsWith("page error")),
    log.filter((l) => l.startsWith("error:") || l.startsWith("page error")).join("; "));
} catch (e) {
  console.log("FAILED: " + e.message);
  failed = true;
} finally {
  await browser.close();
  server.kill();
  writeFileSync(join(shotsFolder, "page-log.txt"), log.join("\n") + "\n");
  rmSync(scratch, { recursive: true, force: true });
}

// What a tablet downloads, compressed as a server would send it.
let bytes = 0;
for (const f of readdirSync(webFolder))
  if (/\.(html|js|wasm|data)$/.test(f)) bytes += gzipSync(readFileSync(join(webFolder, f)), { level: 9 }).length;
console.log(`measured: download ${(bytes / 1048576).toFixed(2)} MiB with gzip`);

const passed = results.filter(Boolean).length, failures = results.length - passed + (failed ? 1 : 0);
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
