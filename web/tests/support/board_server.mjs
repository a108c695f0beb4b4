// SPDX-License-Identifier: MIT
// The world board (tiltball-board of a desktop build, TILTBALL_BOARD_EXE) on 127.0.0.1 and a free
// port, with SQLite in a temporary folder that goes with it, and the node side of its interface.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function boardExecutable() {
  const exe = process.env.TILTBALL_BOARD_EXE;
  return exe && existsSync(exe) ? exe : null;
}

// Resolves once the board says where it listens; `allowOrigins` are the page origins it answers.
export async function startBoard({ allowOrigins = [] } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'tiltball-board-'));
  const args = ['--listen', '127.0.0.1:0', '--db', `sqlite:${join(dir, 'board.sqlite3')}`];
  for (const origin of allowOrigins) args.push('--allow-origin', origin);
  const child = spawn(boardExecutable(), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const log = [];
  const exited = new Promise((done) => child.once('exit', done));
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const listening = /listening on ([0-9.]+:[0-9]+)/.exec(out);
      if (listening) resolve(`http://${listening[1]}`);
    });
    child.stderr.on('data', (chunk) => log.push(String(chunk)));
    child.once('exit', (code) => reject(new Error(`tiltball-board ended (${code}) before listening: ${log.join('')}`)));
  });
  return {
    url,
    log,
    close: async () => {
      child.kill('SIGTERM');
      await exited;
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

export async function registerPlayer(board) {
  const res = await fetch(`${board.url}/v1/players`, { method: 'POST' });
  if (res.status !== 201) throw new Error(`registering answered ${res.status}`);
  return res.json();
}

// Submits a recorded solution as its player and waits for the verifier's word.
export async function submitSolution(board, token, stage) {
  const replay = readFileSync(join(process.env.TILTBALL_SOLUTIONS, `${stage}.replay`), 'utf8');
  const res = await fetch(`${board.url}/v1/runs`, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, body: replay });
  const queued = await res.json();
  if (res.status !== 202) throw new Error(`the run was refused: ${JSON.stringify(queued)}`);
  return waitForVerdict(board, queued.run);
}

export async function waitForVerdict(board, run, timeout = 120_000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const verdict = await (await fetch(`${board.url}/v1/runs/${run}`)).json();
    if (verdict.status === 'verified' || verdict.status === 'rejected') return verdict;
    if (Date.now() > deadline) throw new Error(`run ${run} was not verified in ${timeout} ms: ${JSON.stringify(verdict)}`);
    await new Promise((done) => setTimeout(done, 200));
  }
}

export async function topTen(board, stage) {
  return (await fetch(`${board.url}/v1/stages/${stage}/top?n=10`)).json();
}
