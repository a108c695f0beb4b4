// SPDX-License-Identifier: MIT
// Written by tools/i18n/page_texts.py from po/*.po: do not edit, translate in the catalogues.
// The page's English texts (texts.js) in each other language, by their English.
export const catalogues = {
  "ja": {
    "Getting the stage ready…": "ステージを準備中…",
    "Hold your phone upright to play": "スマホを縦に持って遊んでください",
    "Loading the game… {percent}%": "ゲームを読み込み中… {percent}%",
    "Loading…": "読み込み中…",
    "OK": "OK",
    "Tap to start": "タップでスタート",
    "The game stopped: {reason}. Reload the page to try again.": "ゲームが停止しました：{reason}。ページを再読み込みしてもう一度お試しください。",
    "This browser cannot draw the game: it needs WebGL 2. Try a current Chrome, Firefox or Safari.": "このブラウザーではゲームを表示できません（WebGL 2 が必要です）。最新の Chrome、Firefox、Safari をお試しください。",
    "This device does not report tilt. You can play with the mouse, the arrow keys or a controller.": "この端末は傾きを検出できません。マウス、矢印キー、コントローラーで遊べます。",
    "Tilt is switched off because motion access was not allowed. You can play with the mouse, the arrow keys or a controller.": "モーションセンサーの使用が許可されなかったため、傾き操作はオフです。マウス、矢印キー、コントローラーで遊べます。",
    "Tilt needs a secure (https) page. You can play with the mouse, the arrow keys or a controller.": "傾き操作には安全な（https の）ページが必要です。マウス、矢印キー、コントローラーで遊べます。",
    "Tilt your phone to roll the ball": "スマホを傾けてボールを転がそう",
    "Tiltball": "Tiltball",
    "an internal error": "内部エラー",
    "its files could not be loaded": "ファイルを読み込めませんでした",
    "the graphics context was lost": "グラフィックスの状態が失われました"
  }
};
