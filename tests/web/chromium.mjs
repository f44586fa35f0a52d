// The Chromium the page's tests and benchmark drive: from a setting, else the first on PATH
// (Debian's is /usr/bin/chromium); never one downloaded for the purpose.
import { existsSync } from "node:fs";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const onPath = (name) => (process.env.PATH || "").split(":").map((d) => join(d, name)).find((f) => existsSync(f));

// Headless with the caller's flags; as root also without the sandbox, without which it will not start.
export async function launchChromium(flags) {
  const chromium = process.env.VARNIQUE_CHROMIUM || onPath("chromium") || onPath("chromium-browser");
  if (!chromium) throw new Error("no chromium on PATH (Debian package chromium, or set VARNIQUE_CHROMIUM)");
  const args = process.getuid?.() === 0 ? [...flags, "--no-sandbox"] : flags;
  return puppeteer.launch({ executablePath: chromium, args, headless: true });
}

// This Chromium now and then refuses a new context just after another closed: asked again, it gives one.
export async function newContext(browser) {
  for (let tries = 1; ; tries++) {
    try {
      return await browser.createBrowserContext();
    } catch (e) {
      if (tries === 3) throw e;
      await new Promise((r) => setTimeout(r, 500));
    }
  }
}
