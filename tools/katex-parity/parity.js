#!/usr/bin/env node
// Compares the math typesetter of kestrova-cli with KaTeX (Debian's katex package) on a
// corpus of formulas: accept/reject agreement and, for formulas both accept, height and
// depth in em. With --images it also writes pages that show KaTeX (rendered by headless
// Chromium) and our rendering side by side.
//
// Usage: node parity.js [--cli PATH] [--corpus FILE] [--out DIR] [--images]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const index = args.indexOf(name);
    return index >= 0 && index + 1 < args.length ? args[index + 1] : fallback;
};
const here = __dirname;
const cli = path.resolve(option('--cli', path.join(here, '../../build/src/cli/kestrova-cli')));
const corpusFile = path.resolve(option('--corpus', path.join(here, 'corpus.txt')));
const outDir = path.resolve(option('--out', path.join(here, 'out')));
const withImages = args.includes('--images');
const tolerance = 0.1;

const katex = require('/usr/share/nodejs/katex');
const katexCss = '/usr/share/javascript/katex/katex.min.css';

const environment = Object.assign({}, process.env, {
    QT_QPA_PLATFORM: 'offscreen',
    XDG_RUNTIME_DIR: fs.mkdtempSync(path.join(os.tmpdir(), 'parity-runtime-')),
});

function readCorpus() {
    const formulas = [];
    let section = '';
    for (const line of fs.readFileSync(corpusFile, 'utf8').split('\n')) {
        if (line.startsWith('#')) {
            const match = /^# ---\s*(.*)$/.exec(line);
            if (match) section = match[1];
            continue;
        }
        if (line.trim() === '') continue;
        formulas.push({ tex: line, section });
    }
    return formulas;
}

function measureKatex(tex) {
    try {
        const tree = katex.__renderToHTMLTree(tex, { throwOnError: true, displayMode: false, strict: 'ignore' });
        return { ok: true, height: tree.height, depth: tree.depth, error: '' };
    } catch (error) {
        return { ok: false, height: 0, depth: 0, error: String(error.rawMessage || error.message) };
    }
}

function measureOurs(tex) {
    const run = childProcess.spawnSync(cli, ['math', 'check', '--', tex], { env: environment, encoding: 'utf8' });
    try {
        const answer = JSON.parse(run.stdout);
        if (answer && typeof answer.ok === 'boolean') return answer;
    } catch (error) {
        // reported below
    }
    return { ok: false, error: `no answer (exit ${run.status}): ${run.stderr}`, height: 0, depth: 0 };
}

function percent(count, total) {
    return total === 0 ? '0.0' : ((100 * count) / total).toFixed(1);
}

function escapeHtml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function writeImages(results) {
    const imageDir = path.join(outDir, 'ours');
    fs.mkdirSync(imageDir, { recursive: true });
    const perPage = 30;
    const pages = [];
    for (let start = 0; start < results.length; start += perPage) {
        const rows = [];
        for (let i = start; i < Math.min(results.length, start + perPage); ++i) {
            const r = results[i];
            const image = path.join(imageDir, `${i}.png`);
            childProcess.spawnSync(cli, ['math', 'render', '-o', image, '--font-size', '32', '--width', '520', '--',
                                         `\\(${r.tex}\\)`], { env: environment });
            const reference = r.katex.ok
                ? katex.renderToString(r.tex, { throwOnError: false, strict: 'ignore' })
                : `<span class="error">${escapeHtml(r.katex.error)}</span>`;
            const mark = r.agree ? (r.close ? '' : ' class="far"') : ' class="disagree"';
            rows.push(`<tr${mark}><td>${i}</td><td class="src">${escapeHtml(r.tex)}</td>` +
                      `<td class="katex-cell">${reference}</td><td><img src="ours/${i}.png"></td>` +
                      `<td>${r.katex.ok && r.ours.ok ? `Δh ${r.dh.toFixed(3)}<br>Δd ${r.dd.toFixed(3)}` : escapeHtml(r.ours.error || '')}</td></tr>`);
        }
        const name = `page-${String(pages.length + 1).padStart(2, '0')}`;
        const html = `<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="stylesheet" href="file://${katexCss}">
<style>body{font-family:sans-serif;background:#fff}td{border-bottom:1px solid #ddd;padding:4px 8px;vertical-align:middle}
.katex-cell{font-size:32px}.src{font-family:monospace;font-size:12px;max-width:260px;word-break:break-all}
.disagree{background:#fdd}.far{background:#ffd}.error{color:#a00;font-size:12px}img{display:block}</style></head>
<body><table><tr><th>#</th><th>source</th><th>KaTeX</th><th>Kestrova</th><th>difference (em)</th></tr>
${rows.join('\n')}</table></body></html>`;
        const htmlFile = path.join(outDir, `${name}.html`);
        fs.writeFileSync(htmlFile, html);
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'parity-chromium-'));
        childProcess.spawnSync('chromium', ['--headless', '--no-sandbox', '--disable-gpu',
                                            '--disable-background-networking', '--disable-component-update',
                                            '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`,
                                            '--hide-scrollbars', `--window-size=1400,${150 + perPage * 130}`,
                                            `--screenshot=${path.join(outDir, `${name}.png`)}`, `file://${htmlFile}`],
                               { stdio: 'ignore', timeout: 120000 });
        fs.rmSync(profile, { recursive: true, force: true });
        pages.push(name);
    }
    return pages;
}

function main() {
    if (!fs.existsSync(cli)) {
        console.error(`kestrova-cli not found at ${cli}; build it or pass --cli PATH`);
        process.exit(2);
    }
    fs.mkdirSync(outDir, { recursive: true });
    const results = readCorpus().map(({ tex, section }) => {
        const reference = measureKatex(tex);
        const ours = measureOurs(tex);
        const agree = reference.ok === ours.ok;
        const dh = reference.ok && ours.ok ? ours.height - reference.height : 0;
        const dd = reference.ok && ours.ok ? ours.depth - reference.depth : 0;
        return { tex, section, katex: reference, ours, agree, dh, dd,
                 close: Math.abs(dh) <= tolerance && Math.abs(dd) <= tolerance };
    });

    const total = results.length;
    const agreeing = results.filter((r) => r.agree).length;
    const both = results.filter((r) => r.katex.ok && r.ours.ok);
    const heightClose = both.filter((r) => Math.abs(r.dh) <= tolerance).length;
    const depthClose = both.filter((r) => Math.abs(r.dd) <= tolerance).length;
    const bothClose = both.filter((r) => r.close).length;
    const rejected = results.filter((r) => !r.katex.ok).length;

    const lines = [];
    lines.push('# KaTeX parity', '');
    lines.push(`KaTeX ${katex.version}; corpus ${path.basename(corpusFile)}: ${total} formulas, ${rejected} rejected by KaTeX.`, '');
    lines.push(`- accept/reject agreement: ${agreeing}/${total} (${percent(agreeing, total)} %)`);
    lines.push(`- accepted by both: ${both.length}`);
    lines.push(`- height within ${tolerance} em: ${heightClose}/${both.length} (${percent(heightClose, both.length)} %)`);
    lines.push(`- depth within ${tolerance} em: ${depthClose}/${both.length} (${percent(depthClose, both.length)} %)`);
    lines.push(`- height and depth within ${tolerance} em: ${bothClose}/${both.length} (${percent(bothClose, both.length)} %)`, '');
    lines.push('## Accept/reject disagreements', '');
    for (const r of results.filter((x) => !x.agree))
        lines.push(`- \`${r.tex}\`: KaTeX ${r.katex.ok ? 'accepts' : `rejects (${r.katex.error})`}, ours ${r.ours.ok ? 'accepts' : `rejects (${r.ours.error})`}`);
    lines.push('', `## Height or depth off by more than ${tolerance} em`, '');
    for (const r of both.filter((x) => !x.close).sort((a, b) => Math.max(Math.abs(b.dh), Math.abs(b.dd)) - Math.max(Math.abs(a.dh), Math.abs(a.dd))))
        lines.push(`- \`${r.tex}\`: height ${r.ours.height.toFixed(3)} vs ${r.katex.height.toFixed(3)}, depth ${r.ours.depth.toFixed(3)} vs ${r.katex.depth.toFixed(3)}`);
    if (withImages) {
        const pages = writeImages(results);
        lines.push('', '## Side-by-side pages', '', ...pages.map((p) => `- ${p}.html / ${p}.png`));
    }
    fs.writeFileSync(path.join(outDir, 'report.md'), lines.join('\n') + '\n');
    fs.writeFileSync(path.join(outDir, 'results.json'), JSON.stringify(results, null, 2));
    console.log(lines.slice(0, 9).join('\n'));
    console.log(`report: ${path.join(outDir, 'report.md')}`);
}

main();
