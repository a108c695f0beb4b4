// SPDX-License-Identifier: MIT
// Turns what the game's loader reports into one fraction for the loading bar. The loader says
// "Downloading data... (loaded/total)" for the packaged files and counts its other pending steps
// (the wasm, file systems) through monitorRunDependencies.

// {loaded, total} in bytes from a loader status line, or null when the line holds no figures.
export function parseDownloadStatus(status) {
  const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status ?? '');
  if (!match) return null;
  const loaded = Number(match[1]);
  const total = Number(match[2]);
  return total > 0 ? { loaded: Math.min(loaded, total), total } : null;
}

export class LoadingProgress {
  constructor() {
    this.download = null; // {loaded, total} of the packaged files
    this.mostDependencies = 0;
    this.dependenciesLeft = 0;
  }

  status(text) {
    const figures = parseDownloadStatus(text);
    if (figures) this.download = figures;
  }

  dependencies(left) {
    this.mostDependencies = Math.max(this.mostDependencies, left);
    this.dependenciesLeft = left;
  }

  // 0..1: the download carries most of the bar, the remaining start-up steps the last tenth.
  fraction() {
    const downloaded = this.download ? this.download.loaded / this.download.total : 0;
    const steps = this.mostDependencies > 0 ? 1 - this.dependenciesLeft / this.mostDependencies : 0;
    return Math.min(1, 0.9 * downloaded + 0.1 * steps);
  }

  downloadDone() {
    return this.download !== null && this.download.loaded >= this.download.total;
  }
}
