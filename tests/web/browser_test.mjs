// Plays the browser build in headless Chromium, as a child would with a finger, beside the native
// game at the same size: the consent screen shows, a tap on the tick reaches the main menu and
// starts the sound, the play button reaches the characters, and a reload keeps the consent. The
// pictures are compared with the native renderer's.
//
// Usage: node browser_test.mjs NATIVE_BINARY WEB_FOLDER SHOTS_FOLDER
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";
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
`;
writeFileSync(join(scratch, "reference.txt"), script);
const native = spawnSync(nativeBinary, ["--headless", "--size", `${width}x${height}`, "--data", join(scratch, "data"),
  "--script", join(scratch, "reference.txt"), "--shots", shotsFolder], { encoding: "utf8" });
if (native.status !== 0) {
  console.log(native.stdout, native.stderr);
  throw new Error("the native reference run failed");
}
const centreOf = (suffix) => {
  for (const line of native.stdout.split("\n")) {
    const m = line.match(/^(.*) (-?[\d.]+) (-?[\d.]+) ([\d.]+) ([\d.]+)$/);
    if (m && m[1].endsWith(suffix)) return { x: +m[2] + +m[4] / 2, y: +m[3] + +m[5] / 2 };
  }
  throw new Error(`${suffix} is not on the native screen`);
};
const agree = centreOf("/AgreeButton"), play = centreOf("MainMenuPanel/PlayButton");

// The page, served as make web-serve serves it.
const server = spawn("python3", [join(here, "../../tools/web/serve.py"), webFolder, "--port", "0"],
  { stdio: ["ignore", "pipe", "ignore"] });
const address = await new Promise((done, fail) => {
  server.stdout.on("data", (d) => { const m = String(d).match(/open (http:\S+)/); if (m) done(m[1]); });
  server.on("exit", () => fail(new Error("the server did not start")));
});

// Chromium from a setting, else the first on PATH (Debian's is /usr/bin/chromium).
const onPath = (name) => (process.env.PATH || "").split(":").map((d) => join(d, name)).find((f) => existsSync(f));
const chromium = process.env.VARNIQUE_CHROMIUM || onPath("chromium") || onPath("chromium-browser");
if (!chromium) throw new Error("no chromium on PATH (Debian package chromium, or set VARNIQUE_CHROMIUM)");
// Sound only after a gesture, as on a tablet, so that the test sees the page start it.
const flags = ["--headless=new", "--autoplay-policy=document-user-activation-required", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
  `--user-data-dir=${join(scratch, "profile")}`];
if (process.getuid?.() === 0) flags.push("--no-sandbox");  // Chromium will not start as root with it
const browser = await puppeteer.launch({ executablePath: chromium, args: flags, headless: true });
const log = [];
let failed = false;
try {
  const page = await browser.newPage();
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isLandscape: true });
  const seen = (text, from = 0) => log.slice(from).some((l) => l.includes(text));
  const waitFor = async (text, from = 0, ms = 20000) => {
    for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50)))
      if (seen(text, from)) return true;
    return false;
  };
  const sameAsNative = async (name) => {
    const shot = join(shotsFolder, `web-${name}.png`);
    await page.screenshot({ path: shot });
    const d = compare(decodePng(readFileSync(shot)), decodePng(readFileSync(join(shotsFolder, `native-${name}.png`))));
    check(`the ${name} screen looks as in the native game`, d.mean < 8 && d.farShare < 0.05,
      `mean difference ${d.mean.toFixed(2)} levels, ${(d.farShare * 100).toFixed(2)}% of pixels far off`);
  };

  const started = Date.now();
  await page.goto(address, { waitUntil: "load" });
  check("the page draws its first frame", await waitFor("varnique: first frame"));
  const firstFrame = await page.evaluate(() => window.varniqueFirstFrame);
  console.log(`measured: first frame ${Math.round(firstFrame)} ms after the page's start (${Date.now() - started} ms wall)`);
  check("the consent screen shows", await waitFor("varnique: screen GDPRConsentPopup"));
  await new Promise((r) => setTimeout(r, 1000));
  await sameAsNative("consent");

  let mark = log.length;
  check("the sound waits for a tap", seen("varnique: sound suspended") && !seen("varnique: sound running"));
  await page.touchscreen.tap(agree.x, agree.y);
  check("the sound runs after the first tap", await waitFor("varnique: sound running", mark, 5000));
  check("a tap on the tick reaches the main menu", await waitFor("varnique: screen MainMenu", mark));
  await new Promise((r) => setTimeout(r, 2000));
  await sameAsNative("menu");

  mark = log.length;
  await page.touchscreen.tap(play.x, play.y);
  check("the play button reaches the characters", await waitFor("varnique: screen SelectionScene", mark));
  await new Promise((r) => setTimeout(r, 2000));
  await sameAsNative("characters");

  mark = log.length;
  await page.reload({ waitUntil: "load" });
  check("after a reload the game comes back", await waitFor("varnique: first frame", mark));
  check("and goes to the main menu without asking for consent again",
    (await waitFor("varnique: screen MainMenu", mark)) && !seen("varnique: screen GDPRConsentPopup", mark));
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
