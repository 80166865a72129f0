-- Embedded tool tabs (Phase 3a)

CREATE TABLE tool_categories (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    icon TEXT,
    order_index INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tool_tabs (
    id TEXT PRIMARY KEY,
    category_id TEXT NOT NULL REFERENCES tool_categories(id) ON DELETE CASCADE,
    label TEXT NOT NULL,
    url TEXT NOT NULL,
    order_index INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE INDEX idx_tool_tabs_category ON tool_tabs(category_id);
