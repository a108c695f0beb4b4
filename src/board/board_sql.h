// SPDX-License-Identifier: MIT
// The board's queries, shared by both stores (each creates its own tables and claims in its own way). Placeholders are
// written ?1, ?2...; the PostgreSQL store turns them into $1, $2.
#pragma once

namespace tb::board::sql {

inline constexpr const char* kAddPlayer = "INSERT INTO players (id, token_hash, created_at) VALUES (?1, ?2, ?3)";
inline constexpr const char* kQueueRun =
    "INSERT INTO runs (player, stage, status, replay, submitted_at) VALUES (?1, ?2, 'queued', ?3, ?4) RETURNING id";
inline constexpr const char* kPlayerForToken = "SELECT id FROM players WHERE token_hash = ?1";
inline constexpr const char* kRun = "SELECT id, player, stage, status, time_ms, reason FROM runs WHERE id = ?1";
inline constexpr const char* kRunReplay = "SELECT replay FROM runs WHERE id = ?1";
inline constexpr const char* kRequeueStale =
    "UPDATE runs SET status = 'queued', claimed_by = NULL, claimed_at = NULL"
    " WHERE status = 'verifying' AND claimed_at < ?1";
inline constexpr const char* kFinishRun =
    "UPDATE runs SET status = ?2, time_ms = ?3, reason = ?4 WHERE id = ?1 AND status = 'verifying'";
inline constexpr const char* kKeepGhost =
    "INSERT INTO ghosts (run, track) VALUES (?1, ?2) ON CONFLICT (run) DO UPDATE SET track = excluded.track";
inline constexpr const char* kRunGhost = "SELECT track FROM ghosts WHERE run = ?1";
inline constexpr const char* kQueueDepth = "SELECT COUNT(*) FROM runs WHERE status IN ('queued', 'verifying')";

// Each player's best verified run of a stage, ranked.
#define TB_BOARD_BEST                                                                         \
  "WITH best AS (SELECT player, time_ms, id, ROW_NUMBER() OVER (PARTITION BY player ORDER BY" \
  " time_ms, id) AS nth FROM runs WHERE stage = ?1 AND status = 'verified'),"                 \
  " ranked AS (SELECT player, time_ms, id, ROW_NUMBER() OVER (ORDER BY time_ms, id) AS place" \
  " FROM best WHERE nth = 1) "
inline constexpr const char* kTop =
    TB_BOARD_BEST "SELECT place, player, time_ms, id FROM ranked ORDER BY place LIMIT ?2";
inline constexpr const char* kRankOf = TB_BOARD_BEST "SELECT place, player, time_ms, id FROM ranked WHERE player = ?2";
#undef TB_BOARD_BEST

}  // namespace tb::board::sql
