// The page in a real browser: Debian's chromium, headless, driven through its DevTools protocol by
// puppeteer-core. It loads the built page from file:// and from a static server on loopback, checks that no
// request leaves the page, runs every export over the native table of cases in the page's module and demands
// the native bits, works the calculator, the plan, the sweep and the code view from the keyboard, compares
// them with the keln tool on the same input, and draws the README's screenshots into docs/.
//
// Environment (set by CTest): KELN_WEB the staged page, KELN_TOOL the native keln, KELN_WEBCASES the native
// case writer, KELN_DOCS where the screenshots go, KELN_WORK a scratch folder. Times are measured and
// written to KELN_WORK/measured.json, never asserted.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set: run this test through ctest`);
  return v;
};
const WEB = env("KELN_WEB"), TOOL = env("KELN_TOOL"), DOCS = env("KELN_DOCS"), WORK = env("KELN_WORK");
fs.mkdirSync(WORK, { recursive: true });
const measured = {};

// A static server of the staged folder, loopback only.
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
function serve(root) {
  const server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/\/$/, "/index.html"));
    if (!file.startsWith(root) || !fs.existsSync(file)) return res.writeHead(404).end();
    res.writeHead(200, { "content-type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The native keln on a file; {status, out, err}.
function keln(args, input) {
  const r = spawnSync(TOOL, args, { input: input ?? "", encoding: "utf8" });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

// 48 half hours with a morning and an afternoon peak, handle times varying by interval.
function forecast() {
  const lines = ["interval,calls,aht"];
  for (let k = 0; k < 48; k++) {
    const h = k / 2;
    const calls = Math.round(300 * (Math.exp(-((h - 10) ** 2) / 5) + 0.7 * Math.exp(-((h - 15.5) ** 2) / 4)) + 2);
    lines.push(`${String(Math.floor(h)).padStart(2, "0")}:${k % 2 ? "30" : "00"},${calls},${220 + (k % 7) * 9}`);
  }
  return lines.join("\n") + "\n";
}

let browser, server, origin, profile;
const external = [];
const pageErrors = [];

async function open(url, viewport = { width: 1280, height: 900 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("request", (r) => {
    const u = r.url();
    if (!(u.startsWith("file:") || u.startsWith(origin) || u.startsWith("data:") || u.startsWith("blob:"))) external.push(u);
  });
  page.on("pageerror", (e) => pageErrors.push(String(e)));
  page.on("console", (m) => m.type() === "error" && pageErrors.push(m.text()));
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("body[data-ready=true]", { timeout: 20000 });
  const readyMs = await page.evaluate(() => window.kelnPage.readyMs);
  return { page, readyMs, wallMs: Date.now() - t0 };
}

const fileUrl = () => pathToFileURL(path.join(WEB, "index.html")).href;

before(async () => {
  server = await serve(WEB);
  origin = `http://127.0.0.1:${server.address().port}/`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "keln-chromium-"));
  browser = await puppeteer.launch({
    executablePath: process.env.KELN_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  fs.writeFileSync(path.join(WORK, "measured.json"), JSON.stringify(measured, null, 2) + "\n");
  console.log("measured:", JSON.stringify(measured));
});

describe("loading", () => {
  test("from file:// and from a static server, with no request leaving the page", async () => {
    for (const [where, url] of [["file", fileUrl()], ["http", origin]]) {
      const { page, readyMs, wallMs } = await open(url);
      measured[`ready_ms_${where}`] = Math.round(readyMs);
      measured[`load_wall_ms_${where}`] = wallMs;
      const models = await page.$$eval("#model option", (o) => o.map((x) => x.value));
      assert.ok(models.length >= 6, `models offered: ${models}`);
      assert.match(await page.$eval("#version", (e) => e.textContent), /^keln01 /);
      await page.close();
    }
    assert.deepEqual(external, [], "requests that left the page");
    assert.deepEqual(pageErrors, [], "errors in the page");
  });

  test("the catalogue's models are the model menu, in the tool's order", async () => {
    const { page } = await open(fileUrl());
    const codes = await page.evaluate(() => window.kelnPage.catalogue.models.map((m) => m.code));
    const listed = [];
    for (const line of keln(["list"]).out.split("\n")) {
      const code = line.split(/\s+/)[1];
      if (code && !listed.includes(code)) listed.push(code);
    }
    assert.deepEqual(codes, listed);
    await page.close();
  });
});

describe("same numbers", () => {
  test("every export over the table of cases: the native bits, and the calculator's texts", async () => {
    const file = path.join(WORK, "cases.json");
    execFileSync(env("KELN_WEBCASES"), [file], { stdio: "inherit" });
    const { cases } = JSON.parse(fs.readFileSync(file, "utf8"));
    const families = new Set(cases.map((c) => c.name.slice(0, 4) + (c.name.match(/^\w{4}(Frac|Shrk)/)?.[1] || "Whole")));
    assert.ok(families.size >= 18, `families covered: ${[...families]}`);
    const { page } = await open(fileUrl());
    const { faults, differing, doubles, worst } = await page.evaluate((cases) => {
      const f = new Float64Array(1), u = new BigUint64Array(f.buffer);
      const bits = (v) => ((f[0] = v), u[0]);
      // Distance in units in the last place, for doubles of one sign.
      const ulps = (a, b) => { const d = bits(a) - b; return Number(d < 0n ? -d : d); };
      const faults = [];
      let differing = 0, doubles = 0, worst = { ulps: 0 };
      const compare = (where, mine, native) => {
        if (typeof native !== "string") {
          if (mine !== native) faults.push(`${where}: ${mine}, natively ${native}`);
          return;
        }
        doubles++;
        const n = BigInt("0x" + native);
        if (bits(mine) === n) return;
        differing++;
        f[0] = 0; u[0] = n; const nv = f[0];
        const d = Math.sign(mine) === Math.sign(nv) ? ulps(mine, n) : Infinity;
        if (d > worst.ulps) worst = { ulps: d, where, mine, native: nv };
      };
      for (const c of cases) {
        const got = window.keln.call(c.name, c.inputs);
        const outputs = typeof got === "object" ? got : { result: got };
        const where = `${c.name} ${JSON.stringify(c.inputs)}`;
        if (c.result !== null) compare(where + " result", outputs.result, c.result);
        for (const [n, v] of Object.entries(c.outputs)) compare(`${where} ${n}`, outputs[n], v);
        const row = window.kelnPage.catalogue.entries[c.entry - 1];
        const calc = window.kelnPage.calc(c.entry, row.inputs.map((i) => c.inputs[i.name]));
        // What the panel shows: the status and every value at the calculator's decimals, exactly.
        const shown = (r) => JSON.stringify({ ...r, precise: undefined });
        if (shown(calc) !== shown(c.calc)) faults.push(`${where}: calculator ${shown(calc)}, natively ${shown(c.calc)}`);
        if (faults.length > 20) break;
      }
      return { faults, differing, doubles, worst };
    }, cases);
    measured.doubles_compared = doubles;
    measured.doubles_differing = differing;
    measured.worst_difference = worst;
    // Integers, codes, statuses and the texts the panel shows are identical; doubles are identical where
    // glibc's and musl's exp, log, pow, expm1, log1p and erfc round alike (README, "In the browser").
    assert.deepEqual(faults, []);
    assert.ok(worst.ulps <= 16, `a double ${worst.ulps} units in the last place away: ${JSON.stringify(worst)}`);
    measured.cases = cases.length;
    await page.close();
  });

  test("integer inputs must be whole and 32-bit, every input must be given", async () => {
    const { page } = await open(fileUrl());
    const thrown = await page.evaluate(() => {
      const tries = [() => keln.ElgcSlvl(180, 200, 1800, 20, 21.5), () => keln.ElgcSlvl(180, 200, 1800, 20, 2 ** 31),
        () => keln.ElgcSlvl(180, 200, 1800, "20", 21), () => keln.call("ElgcSlvl", { CDUR: 180, CRTE: 200, ITVL: 1800, AGTS: 21 })];
      return tries.map((t) => { try { t(); return "no error"; } catch (e) { return e.name; } });
    });
    assert.deepEqual(thrown, ["RangeError", "RangeError", "TypeError", "TypeError"]);
    await page.close();
  });
});

// Types into a field as a person does: select what is there, type over it.
async function typeInto(page, selector, text) {
  await page.focus(selector);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  if (text === "") await page.keyboard.press("Backspace");
  else await page.keyboard.type(text);
}

describe("calculator", () => {
  test("every model and variant by keyboard: the panel shows what `keln call` computes", async () => {
    const { page } = await open(fileUrl());
    const entries = await page.evaluate(() => window.kelnPage.catalogue.entries);
    const perf = entries.filter((e) => e.available && /Perf$/.test(e.name));
    assert.ok(perf.length >= 18);
    for (const e of perf) {
      await page.focus("#model");
      await page.select("#model", e.model);
      // The variant radios move with the arrow keys, as a radio group does.
      await page.focus('input[name="variant"]:checked');
      for (let k = 0; k < 3 && (await page.$eval('input[name="variant"]:checked', (r) => r.value)) !== e.variant; k++)
        await page.keyboard.press("ArrowRight");
      await page.select("#function", String(e.entry));
      const given = {};
      for (const i of e.inputs) {
        // The catalogue's test value moved off itself, so the fields are really read.
        const v = i.integer ? i.default + 1 : Math.round(i.default * 1.1 * 100) / 100;
        given[i.name] = v;
        await typeInto(page, "#in-" + i.name, String(v));
      }
      const shown = await page.$$eval("#results tbody tr", (rows) => rows.map((r) => [r.dataset.name, r.cells[1].textContent]));
      const status = await page.$eval("#status", (s) => s.textContent);
      const native = JSON.parse(keln(["call", e.name, ...Object.entries(given).map(([n, v]) => `${n}=${v}`), "--json"]).out);
      assert.ok(status.startsWith(native.status.text), `${e.name}: status ${status} against ${native.status.text}`);
      const plain = keln(["call", e.name, ...Object.entries(given).map(([n, v]) => `${n}=${v}`)]).out;
      for (const [name, text] of shown) {
        const line = plain.split("\n").find((l) => l.trim().startsWith(name + " "));
        const value = line.split("=")[1].trim().split(/\s+/)[0];
        assert.equal(text === "" ? "-" : text, value, `${e.name} ${name}`);
      }
    }
    await page.close();
  });

  test("a missing or malformed input computes nothing and says which", async () => {
    const { page } = await open(fileUrl());
    await page.select("#function", await page.$eval("#function option", (o) => o.value));
    const first = await page.$eval("#input-rows input", (i) => i.id);
    await typeInto(page, "#" + first, "");
    assert.match(await page.$eval("#status", (s) => s.textContent), /^No result: \w+: missing/);
    assert.deepEqual(await page.$$eval("#results td.value", (c) => c.map((x) => x.textContent).filter((t) => t)), []);
    await typeInto(page, "#" + first, "1,5");
    assert.match(await page.$eval("#status", (s) => s.textContent), /not a number/);
    await page.close();
  });

  test("Tab reaches the views, the pickers and the fields; arrows switch views", async () => {
    const { page } = await open(fileUrl());
    const order = [];
    for (let k = 0; k < 12; k++) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.name || document.activeElement.tagName));
    }
    for (const id of ["tab-calc", "model", "function"]) assert.ok(order.includes(id), `${id} not reached: ${order}`);
    assert.ok(order.some((id) => id.startsWith("in-")), `no input reached: ${order}`);
    await page.focus("#tab-calc");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.$eval("#view-plan", (v) => v.hidden), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-plan");
    await page.close();
  });
});

describe("day plan", () => {
  test("a pasted forecast gives the plan, day and CSV of `keln plan`; the CSV downloads", async () => {
    const csv = forecast();
    const file = path.join(WORK, "forecast.csv");
    fs.writeFileSync(file, csv);
    const { page } = await open(fileUrl());
    await page.click("#tab-plan");
    for (const [options, fields] of [
      [["--interval", "30m", "--sl", "80/20", "--shrinkage", "30"], {}],
      [["--interval", "30m", "--sl", "80/20", "--shrinkage", "30", "--patience", "90", "--occupancy", "85"], { "#p-patience": "90", "#p-occupancy": "85" }],
    ]) {
      for (const [sel, v] of Object.entries(fields)) await typeInto(page, sel, v);
      await page.$eval("#forecast", (t) => (t.value = ""));
      await page.focus("#forecast");
      // What a paste does: one insertion, one input event.
      await page.evaluate((text) => document.execCommand("insertText", false, text), csv);
      await page.waitForFunction(() => window.kelnPage.lastPlan && document.querySelectorAll("#plan-table tbody tr").length === 48);
      const mine = await page.evaluate(() => window.kelnPage.lastPlan);
      const nativePlan = JSON.parse(keln(["plan", file, ...options, "--json"]).out);
      assert.deepEqual(mine, nativePlan);
      const nativeCsv = keln(["plan", file, ...options, "--csv"]).out;
      const cells = await page.$$eval("#plan-table tr", (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent).join(",")));
      assert.deepEqual(cells, nativeCsv.trim().split("\n"));
      assert.match(await page.$eval("#plan-chart", (c) => c.innerHTML), /<svg[\s\S]*class="series"/);
      assert.ok((await page.$eval("#plan-day", (d) => d.textContent)).includes(`${nativePlan.day.peak.agents} agents`));
    }
    // The download is the tool's CSV.
    const downloads = fs.mkdtempSync(path.join(WORK, "download-"));
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.click("#plan-download");
    const saved = path.join(downloads, "plan.csv");
    for (let k = 0; k < 100 && !fs.existsSync(saved); k++) await new Promise((r) => setTimeout(r, 100));
    assert.equal(fs.readFileSync(saved, "utf8"),
      keln(["plan", file, "--interval", "30m", "--sl", "80/20", "--shrinkage", "30", "--patience", "90", "--occupancy", "85", "--csv"]).out);

    // How long a change takes to show: the 48-interval plan, table and chart, measured only.
    const times = await page.evaluate(() => {
      const t = [];
      for (let k = 0; k < 20; k++) {
        const t0 = performance.now();
        window.kelnPage.replan();
        t.push(performance.now() - t0);
      }
      return t.sort((a, b) => a - b);
    });
    measured.plan48_ms_median = Number(times[10].toFixed(2));
    measured.plan48_ms_max = Number(times[19].toFixed(2));
    await page.close();
  });

  test("a refused row makes no plan and says what the tool says", async () => {
    const { page } = await open(fileUrl());
    await page.click("#tab-plan");
    const bad = "interval,calls,aht\n08:00,120,240\n08:30,1.200,240\n09:00,-3,240\n";
    await page.$eval("#forecast", (t) => (t.value = ""));
    await page.focus("#forecast");
    await page.evaluate((text) => document.execCommand("insertText", false, text), bad);
    await page.waitForFunction(() => document.querySelector("#plan-messages .bad"));
    const said = await page.$$eval("#plan-messages p", (p) => p.map((x) => x.textContent));
    const native = keln(["plan", "-", "--interval", "30m", "--sl", "80/20", "--shrinkage", "30"], bad);
    assert.equal(native.status, 2);
    assert.deepEqual(said, native.err.trim().split("\n").map((l) => l.replace(/^keln: /, "")));
    assert.equal(await page.$eval("#plan-out", (o) => o.hidden), true);
    assert.equal(await page.evaluate(() => window.kelnPage.lastPlan), null);
    await page.close();
  });
});

describe("sweep and code", () => {
  test("the sweep over agents is `keln sweep`; the code views are `keln code`", async () => {
    const { page } = await open(fileUrl());
    await page.select("#model", "Elgc");
    const entry = await page.evaluate(() => window.kelnPage.catalogue.entries.find((e) => e.name === "ElgcPerf").entry);
    await page.select("#function", String(entry));
    const inputs = await page.$$eval("#input-rows input", (i) => i.map((x) => [x.name, x.value]));
    await page.click("#tab-sweep");
    await typeInto(page, "#s-from", "30");
    await typeInto(page, "#s-to", "45");
    const rows = await page.$$eval("#sweep-table tr", (r) => r.map((x) => [...x.cells].map((c) => c.textContent).join(",")));
    const args = ["sweep", "ElgcPerf", "AGTS=30:45:1", "--csv", ...inputs.filter(([n]) => n !== "AGTS").map(([n, v]) => `${n}=${v}`)];
    assert.deepEqual(rows, keln(args).out.trim().split("\n"));
    assert.match(await page.$eval("#sweep-chart", (c) => c.innerHTML), /<svg[\s\S]*class="series"/);

    await page.click("#tab-code");
    for (const [value, target] of [["0", "excel"], ["1", "vb"], ["2", "pascal"]]) {
      await page.click(`input[name="target"][value="${value}"]`);
      const boxes = await page.$$eval("#code-boxes pre", (p) => p.map((x) => x.textContent));
      const native = keln(["code", "ElgcPerf", "--target", target]).out.replace(/\n$/, "");
      assert.equal(boxes.join("\n\n"), native, target);
    }
    const copy = await page.$("#code-boxes button");
    await copy.click();
    // The clipboard answers asynchronously: the label changes once it has taken the text, and for 1.5 s.
    await page.waitForFunction((b) => b.textContent === "Copied", { timeout: 5000 }, copy);
    await page.close();
  });
});

describe("layout", () => {
  test("a phone's width needs no sideways scrolling; the README's pictures", async () => {
    const phone = await open(fileUrl(), { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    for (const tab of ["#tab-calc", "#tab-plan", "#tab-sweep", "#tab-code"]) {
      await phone.page.click(tab);
      if (tab === "#tab-plan") await phone.page.click("#example");
      const [scroll, width] = await phone.page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
      assert.ok(scroll <= width, `${tab}: ${scroll} px wide in ${width}`);
    }
    await phone.page.click("#tab-calc");
    await phone.page.screenshot({ path: path.join(DOCS, "web-phone.png") });
    await phone.page.close();

    const desk = await open(fileUrl(), { width: 1200, height: 860 });
    await desk.page.select("#model", "Nmkc");
    await desk.page.evaluate(() => {
      const e = window.kelnPage.catalogue.entries.find((x) => x.name === "NmkcPerf");
      const f = document.getElementById("function");
      f.value = String(e.entry);
      f.dispatchEvent(new Event("change"));
    });
    await desk.page.screenshot({ path: path.join(DOCS, "web-calculator.png") });
    await desk.page.click("#tab-plan");
    await desk.page.click("#example");
    await desk.page.screenshot({ path: path.join(DOCS, "web-plan.png"), fullPage: false });
    await desk.page.close();
    assert.deepEqual(pageErrors, []);
  });
});
