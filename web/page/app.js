// The page over the WebAssembly build of keln01 and its tools. Everything it shows comes from the module: the
// catalogue (models, functions, ranges, defaults, units), the calculator's reading of a run, the code views,
// and the keln tool's plan and sweep, run in-process on the text typed or opened here. This file only lays
// them out, reads the fields and checks that a field holds a number before anything is computed: an empty
// field is a missing input, never a default.
//
// A classic script, like the module it loads: pages opened from file:// may not import ES modules.
(function () {
  "use strict";

  const $ = (id) => document.getElementById(id);
  const page = (window.kelnPage = { ready: false });

  // ---- The module ----

  let M, keln, cat;

  function str(ptr) {
    return M.UTF8ToString(ptr);
  }
  // A C string on the module's stack for the length of fn.
  function withStrings(texts, fn) {
    const top = M.stackSave();
    try {
      const ptrs = texts.map((t) => {
        const n = M.lengthBytesUTF8(t) + 1;
        const p = M.stackAlloc(n);
        M.stringToUTF8(t, p, n);
        return p;
      });
      return fn(...ptrs);
    } finally {
      M.stackRestore(top);
    }
  }
  // Long texts (a year's forecast) would overflow the stack: they go through the heap.
  function withHeapString(text, fn) {
    const n = M.lengthBytesUTF8(text) + 1;
    const p = M._malloc(n);
    try {
      M.stringToUTF8(text, p, n);
      return fn(p);
    } finally {
      M._free(p);
    }
  }
  // One keln command line, as the tool runs it: {status, out, err, chart}.
  function run(args, input, plot) {
    const status = withStrings([args.join("\n")], (a) =>
      withHeapString(input || "", (i) => M._keln_web_run(a, i, plot ? 1 : 0)));
    return { status, out: str(M._keln_web_result(0)), err: str(M._keln_web_result(1)), chart: plot ? str(M._keln_web_result(2)) : "" };
  }
  function calc(entry, values) {
    const top = M.stackSave();
    try {
      const p = M.stackAlloc(8 * Math.max(values.length, 1));
      values.forEach((v, k) => (M.HEAPF64[(p >> 3) + k] = v));
      return JSON.parse(str(M._keln_web_calc(entry, p, values.length)));
    } finally {
      M.stackRestore(top);
    }
  }
  function code(entry, target) {
    return JSON.parse(str(M._keln_web_code(entry, target)));
  }
  page.run = (...a) => run(...a);
  page.calc = (...a) => calc(...a);
  page.code = (...a) => code(...a);

  // ---- Small helpers ----

  function el(tag, attrs, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      if (k === "text") e.textContent = v;
      else if (k === "class") e.className = v;
      else e.setAttribute(k, v);
    }
    for (const c of children) e.append(c);
    return e;
  }
  // A field's number: {value} or {error}. Integers must be whole and 32-bit, as the library takes them.
  function readNumber(text, integer) {
    const t = text.trim();
    if (t === "") return { error: "missing" };
    if (!/^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(t)) return { error: "not a number (use '.' for decimals)" };
    const v = Number(t);
    if (!Number.isFinite(v)) return { error: "too large" };
    if (integer && (!Number.isInteger(v) || v < -2147483648 || v > 2147483647)) return { error: "not a whole number" };
    return { value: v };
  }
  function show(node, messages, bad) {
    node.replaceChildren(...messages.map((m) => el("p", { class: bad ? "bad" : "warn", text: m })));
  }
  function parseCsv(text) {
    // The tool's CSV (its own output): fields may be quoted, with "" for a quote.
    const rows = [];
    for (const line of text.split("\n")) {
      if (line === "") continue;
      const fields = [];
      let f = "", q = false;
      for (let i = 0; i < line.length; i++) {
        const c = line[i];
        if (q) {
          if (c === '"' && line[i + 1] === '"') (f += '"'), i++;
          else if (c === '"') q = false;
          else f += c;
        } else if (c === '"') q = true;
        else if (c === "," || c === ";" || c === "\t") fields.push(f), (f = "");
        else f += c;
      }
      fields.push(f);
      rows.push(fields);
    }
    return rows;
  }
  function fillTable(table, rows) {
    const [head, ...body] = rows;
    const thead = el("thead", {}, el("tr", {}, ...head.map((h) => el("th", { scope: "col", text: h }))));
    const tbody = el("tbody", {}, ...body.map((r) => el("tr", {}, ...r.map((c) => el("td", { text: c })))));
    table.replaceChildren(thead, tbody);
  }
  function chart(node, svg) {
    // The SVG is the keln tool's own (keln --plot), drawn from this page's data: its text is escaped there.
    node.innerHTML = svg.replace(/^<\?xml[^>]*>\s*/, "");
    const s = node.querySelector("svg");
    if (s) {
      s.removeAttribute("width");
      s.removeAttribute("height");
      s.setAttribute("focusable", "false");
    }
  }

  // ---- Tabs: arrow keys move between them, as a tab list does ----

  function setupTabs() {
    const tabs = [...document.querySelectorAll('[role="tab"]')];
    function select(t) {
      for (const o of tabs) {
        const on = o === t;
        o.setAttribute("aria-selected", on);
        o.tabIndex = on ? 0 : -1;
        $(o.getAttribute("aria-controls")).hidden = !on;
      }
      if (t.id === "tab-sweep") refreshSweep();
      if (t.id === "tab-code") refreshCode();
    }
    tabs.forEach((t, i) => {
      t.addEventListener("click", () => select(t));
      t.addEventListener("keydown", (e) => {
        const k = { ArrowRight: 1, ArrowLeft: -1 }[e.key];
        if (!k) return;
        const n = tabs[(i + k + tabs.length) % tabs.length];
        n.focus();
        select(n);
      });
    });
  }

  // ---- Calculator ----

  // Values are shared by parameter name across functions, as the wizard's slots are.
  const values = {};
  const state = { model: "", variant: "Whole", entry: 0 };
  const VARIANTS = [["Whole", "Whole"], ["Frac", "Fractional"], ["Shrk", "Shrinkage"]];

  function entriesOf(model, variant) {
    return cat.entries.filter((e) => e.model === model && e.variant === variant);
  }
  function setupCalculator() {
    const models = $("model");
    for (const m of cat.models) {
      const any = cat.entries.some((e) => e.model === m.code && e.available);
      models.append(el("option", { value: m.code, text: m.title + (any ? "" : " (not in this build)") }));
    }
    const fs = $("variants");
    for (const [code, words] of VARIANTS) {
      const input = el("input", { type: "radio", name: "variant", value: code });
      if (code === state.variant) input.checked = true;
      input.addEventListener("change", () => {
        state.variant = code;
        fillFunctions();
      });
      fs.append(el("label", {}, input, " " + words));
    }
    models.addEventListener("change", () => {
      state.model = models.value;
      fillFunctions();
    });
    $("function").addEventListener("change", () => selectEntry(Number($("function").value)));
    state.model = cat.models[0].code;
    fillFunctions();
  }
  function fillFunctions() {
    const list = entriesOf(state.model, state.variant);
    const f = $("function");
    f.replaceChildren(...list.map((e) => el("option", { value: e.entry, text: e.caption + (e.available ? "" : " (not in this build)") })));
    const m = cat.models.find((m) => m.code === state.model);
    $("assumptions").textContent = m ? m.assumptions : "";
    const keep = list.find((e) => e.name.replace(/^\w{4}(Frac|Shrk)?/, "") === (cat.entries[state.entry - 1] || { name: "" }).name.replace(/^\w{4}(Frac|Shrk)?/, ""));
    selectEntry((keep || list[0] || { entry: 0 }).entry);
  }
  function selectEntry(entry) {
    state.entry = entry;
    $("function").value = String(entry);
    const e = cat.entries[entry - 1];
    const rows = $("input-rows");
    rows.replaceChildren();
    $("results").tBodies[0].replaceChildren();
    if (!e) return;
    $("phrase").textContent = e.phrase + "  " + e.name + " " + e.signature;
    for (const i of e.inputs) {
      if (!(i.name in values)) values[i.name] = String(i.default);
      const id = "in-" + i.name;
      const input = el("input", { id, name: i.name, inputmode: i.integer ? "numeric" : "decimal", "aria-describedby": id + "-hint" });
      input.value = values[i.name];
      input.addEventListener("input", () => {
        values[i.name] = input.value;
        recalc();
      });
      const range = i.ranged ? `${i.min} to ${i.max}` : "any";
      const hint = el("span", { id: id + "-hint", class: "hint", text: `${i.short} Range ${range}${i.unit ? "," + i.unit : ""}; default ${i.default}.` });
      rows.append(el("div", { class: "field" }, el("label", { for: id, text: i.name }), input, el("span", { class: "unit", text: i.unit.trim() }), hint));
    }
    const body = $("results").tBodies[0];
    for (const o of e.outputs)
      body.append(el("tr", { "data-name": o.name }, el("th", { scope: "row", text: o.name }), el("td", { class: "value" }), el("td", { text: o.unit.trim() }), el("td", { text: o.short })));
    recalc();
  }
  function recalc() {
    const e = cat.entries[state.entry - 1];
    if (!e) return;
    const nums = [];
    const problems = [];
    for (const i of e.inputs) {
      const input = $("in-" + i.name);
      const r = readNumber(input.value, i.integer);
      input.setAttribute("aria-invalid", r.error ? "true" : "false");
      if (r.error) problems.push(`${i.name}: ${r.error}`);
      else {
        if (i.ranged && (r.value < i.min || r.value > i.max)) problems.push(`${i.name} ${r.value} is outside ${i.min} to ${i.max}: computed as given`);
        nums.push(r.value);
      }
    }
    const status = $("status");
    const cells = [...$("results").tBodies[0].rows].map((r) => r.cells[1]);
    if (nums.length !== e.inputs.length) {
      cells.forEach((c) => (c.textContent = ""));
      status.className = "status bad";
      status.textContent = "No result: " + problems.join("; ");
      page.lastCalc = null;
      return;
    }
    const r = calc(e.entry, nums);
    page.lastCalc = r;
    if (!r.ran) {
      cells.forEach((c) => (c.textContent = ""));
      status.className = "status bad";
      status.textContent = r.text;
      return;
    }
    r.values.forEach((v, k) => (cells[k].textContent = v));
    status.className = "status " + (r.good ? "good" : "bad");
    status.textContent = r.text + (r.good ? "" : " — " + r.meaning) + (problems.length ? " (" + problems.join("; ") + ")" : "");
    if (!$("view-sweep").hidden) refreshSweep();
  }

  // ---- Code views ----

  function setupCode() {
    for (const r of document.querySelectorAll('input[name="target"]')) r.addEventListener("change", refreshCode);
  }
  function copyText(text, button) {
    const done = () => {
      button.textContent = "Copied";
      setTimeout(() => (button.textContent = button.dataset.label), 1500);
    };
    const fallback = () => {
      const t = el("textarea", {}, text);
      document.body.append(t);
      t.select();
      document.execCommand("copy");
      t.remove();
      done();
    };
    if (navigator.clipboard && window.isSecureContext) navigator.clipboard.writeText(text).then(done, fallback);
    else fallback();
  }
  function refreshCode() {
    const e = cat.entries[state.entry - 1];
    if (!e) return;
    $("code-function").textContent = e.name;
    const target = Number(document.querySelector('input[name="target"]:checked').value);
    const v = code(e.entry, target);
    const boxes = [["Declaration", v.def], ["Call", v.call], ["Notes", v.notes]].filter(([, lines]) => lines.length);
    $("code-boxes").replaceChildren(
      ...boxes.map(([title, lines]) => {
        const text = lines.join("\n");
        const b = el("button", { type: "button", class: "copy", text: "Copy " + title.toLowerCase(), "data-label": "Copy " + title.toLowerCase() });
        b.addEventListener("click", () => copyText(text, b));
        return el("div", { class: "code" }, el("h2", {}, title + " ", b), el("pre", { tabindex: "0", "aria-label": title, text }));
      })
    );
  }

  // ---- Day plan ----

  function exampleForecast() {
    // A weekday's shape: a morning peak, lunch, an afternoon peak; 48 half hours.
    const lines = ["interval,calls,aht"];
    for (let k = 0; k < 48; k++) {
      const h = k / 2;
      const shape = Math.exp(-((h - 10.5) ** 2) / 4) + 0.8 * Math.exp(-((h - 15) ** 2) / 5) + 0.05;
      const calls = Math.round(260 * shape);
      const aht = 240 + Math.round(30 * Math.sin(k / 7));
      lines.push(`${String(Math.floor(h)).padStart(2, "0")}:${k % 2 ? "30" : "00"},${calls},${aht}`);
    }
    return lines.join("\n") + "\n";
  }
  function planArgs(format) {
    const a = ["plan", "-", format];
    const opt = (id, flag) => {
      const v = $(id).value.trim();
      if (v !== "") a.push(flag, v);
    };
    opt("p-interval", "--interval");
    opt("p-sl", "--sl");
    opt("p-asa", "--asa");
    opt("p-occupancy", "--occupancy");
    opt("p-shrinkage", "--shrinkage");
    opt("p-patience", "--patience");
    opt("p-aht", "--aht");
    opt("p-decimal", "--decimal");
    return a;
  }
  const errLines = (err) => err.split("\n").filter((l) => l).map((l) => l.replace(/^keln: /, ""));
  function replan() {
    const forecast = $("forecast").value;
    if (forecast.trim() === "") {
      $("plan-out").hidden = true;
      show($("plan-messages"), ["Paste or open a forecast, or take the example day."], false);
      page.lastPlan = null;
      return;
    }
    const t0 = performance.now();
    const r = run(planArgs("--json"), forecast, true);
    const plan = r.status === 0 ? JSON.parse(r.out) : null;
    page.lastPlan = plan;
    show($("plan-messages"), errLines(r.err), r.status !== 0);
    $("plan-out").hidden = !plan;
    if (!plan) return;
    const d = plan.day, fx = (v, n) => (v === null || v === undefined ? "-" : v.toFixed(n));
    const items = [
      ["Calls", String(d.calls)],
      ["Agent-hours required", fx(d.agent_hours_required, 1)],
      ["Agent-hours scheduled", fx(d.agent_hours_scheduled, 1)],
      ["Peak", `${d.peak.agents} agents (${d.peak.scheduled} scheduled) at ${d.peak.interval}`],
    ];
    if ("service_level" in d) items.push(["Service level", fx(d.service_level, 1) + " % (weighted by calls)"]);
    items.push(["ASA", fx(d.asa, 1) + " s (weighted by calls)"]);
    if ("abandoned" in d) items.push(["Abandoned", fx(d.abandoned, 1) + " % of calls"]);
    $("plan-day").replaceChildren(...items.flatMap(([k, v]) => [el("dt", { text: k }), el("dd", { text: v })]));
    // The table is the tool's CSV, as the download holds it.
    const csv = run(planArgs("--csv"), forecast, false);
    page.lastPlanCsv = csv.out;
    fillTable($("plan-table"), parseCsv(csv.out));
    chart($("plan-chart"), r.chart);
    const ms = performance.now() - t0;
    page.lastPlanMs = ms;
    $("plan-time").textContent = `planned in ${ms.toFixed(1)} ms`;
  }
  function setupPlan() {
    let pending = 0;
    const soon = () => {
      cancelAnimationFrame(pending);
      pending = requestAnimationFrame(replan);
    };
    page.replan = replan;
    $("forecast").addEventListener("input", soon);
    for (const i of $("plan-options").querySelectorAll("input,select")) i.addEventListener("input", soon);
    $("example").addEventListener("click", () => {
      $("forecast").value = exampleForecast();
      replan();
    });
    $("forecast-file").addEventListener("change", (ev) => {
      const f = ev.target.files[0];
      if (!f) return;
      const reader = new FileReader();
      reader.onload = () => {
        $("forecast").value = reader.result;
        replan();
      };
      reader.readAsText(f);
    });
    $("plan-download").addEventListener("click", () => {
      if (!page.lastPlanCsv) return;
      const url = URL.createObjectURL(new Blob([page.lastPlanCsv], { type: "text/csv" }));
      const a = el("a", { href: url, download: "plan.csv" });
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
    });
    replan();
  }

  // ---- Sweep ----

  function setupSweep() {
    $("s-arg").addEventListener("change", () => {
      sweepDefaults();
      refreshSweep();
    });
    for (const id of ["s-from", "s-to", "s-step"]) $(id).addEventListener("input", refreshSweep);
  }
  let sweptEntry = 0;
  function sweepDefaults() {
    const e = cat.entries[state.entry - 1];
    const i = e.inputs.find((i) => i.name === $("s-arg").value);
    const r = readNumber(values[i.name] || "", i.integer);
    const v = r.error ? i.default : r.value;
    const agents = i.name === "AGTS" || i.name === "AGFR";
    const from = agents ? Math.max(0, Math.floor(v) - 4) : v / 2;
    const to = agents ? Math.floor(v) + 8 : v * 2;
    $("s-from").value = String(from);
    $("s-to").value = String(to);
    $("s-step").value = agents || i.integer ? "1" : String((to - from) / 20);
  }
  function refreshSweep() {
    const e = cat.entries[state.entry - 1];
    if (!e) return;
    $("sweep-function").textContent = e.name;
    if (sweptEntry !== e.entry) {
      sweptEntry = e.entry;
      const sel = $("s-arg");
      sel.replaceChildren(...e.inputs.map((i) => el("option", { value: i.name, text: `${i.name} — ${i.short}` })));
      const agents = e.inputs.find((i) => i.name === "AGTS" || i.name === "AGFR");
      if (agents) sel.value = agents.name;
      if (e.inputs.length) sweepDefaults();
    }
    if (!e.inputs.length) return;
    const arg = $("s-arg").value;
    const args = ["sweep", e.name, `${arg}=${$("s-from").value.trim()}:${$("s-to").value.trim()}:${$("s-step").value.trim()}`, "--csv"];
    for (const i of e.inputs) if (i.name !== arg) args.push(`${i.name}=${(values[i.name] || "").trim()}`);
    const r = run(args, "", true);
    page.lastSweep = r;
    show($("sweep-messages"), errLines(r.err), r.status === 2);
    if (r.status === 2) {
      $("sweep-table").replaceChildren();
      $("sweep-chart").replaceChildren();
      return;
    }
    fillTable($("sweep-table"), parseCsv(r.out));
    chart($("sweep-chart"), r.chart);
  }

  // ---- Start ----

  function start(module) {
    M = module;
    keln = window.keln = KelnExports.bind(M);
    cat = page.catalogue = JSON.parse(str(M._keln_web_catalogue()));
    $("version").textContent = run(["version"], "", false).out.trim();
    // Enter in a field must not reload the page: every form here recomputes as it is typed in.
    for (const f of document.forms) f.addEventListener("submit", (e) => e.preventDefault());
    setupTabs();
    setupCalculator();
    setupCode();
    setupSweep();
    setupPlan();
    page.ready = true;
    page.readyMs = performance.now();
    document.body.dataset.ready = "true";
  }
  KelnModule().then(start, (err) => {
    $("version").textContent = "The library could not be loaded: " + err;
  });
})();
