// SPDX-License-Identifier: MIT
// The game's command line, from the page's address and the site's settings. Only what is checked
// here passes: an address can never hand the game anything but these options.
//   ?scene=Stage7                 starts at that scene (a plain name)
//   ?board=https://board.example  the world board to send cleared runs to and show; without it,
//                                 the site's own board (index.html's "tiltball-board" meta, set by
//                                 the build's TILTBALL_WEB_BOARD), if any. A site built with
//                                 TILTBALL_WEB_BOARD_FROM_ADDRESS=OFF ignores it: its players
//                                 only ever reach its own board.

const kSceneName = /^[A-Za-z][A-Za-z0-9]{0,31}$/;

// An http(s) address, made absolute against the page's (a site may name its board "/board"
// behind the same host); '' for anything else.
export function boardAddress(value, pageUrl) {
  if (!value) return '';
  let url;
  try {
    url = new URL(value, pageUrl);
  } catch {
    return '';
  }
  if (url.protocol !== 'https:' && url.protocol !== 'http:') return '';
  if (url.username || url.password || url.search || url.hash) return '';
  return url.href.replace(/\/+$/, '');
}

export function gameArguments(pageUrl, siteBoard = '', addressMayChooseBoard = true) {
  const search = new URL(pageUrl).searchParams;
  const args = [];
  const scene = search.get('scene');
  if (scene && kSceneName.test(scene)) args.push('--scene', scene);
  const chosen = addressMayChooseBoard ? search.get('board') : null;
  const board = boardAddress(chosen ?? siteBoard, pageUrl);
  if (board) args.push('--board', board);
  return args;
}
