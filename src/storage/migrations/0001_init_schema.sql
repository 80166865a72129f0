-- Zelvo Marketing initial schema

CREATE TABLE products (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    type TEXT NOT NULL DEFAULT 'other',
    status TEXT NOT NULL DEFAULT 'active',
    color TEXT NOT NULL DEFAULT '#7c3aed',
    description TEXT,
    target_audience TEXT,
    links_json TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE channels (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    type TEXT NOT NULL DEFAULT 'social',
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE campaigns (
    id TEXT PRIMARY KEY,
    product_id TEXT REFERENCES products(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    goal TEXT,
    status TEXT NOT NULL DEFAULT 'idea',
    start_date TEXT,
    end_date TEXT,
    budget REAL,
    notes TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE tasks (
    id TEXT PRIMARY KEY,
    product_id TEXT REFERENCES products(id) ON DELETE CASCADE,
    campaign_id TEXT REFERENCES campaigns(id) ON DELETE CASCADE,
    channel_id TEXT REFERENCES channels(id) ON DELETE SET NULL,
    title TEXT NOT NULL,
    notes TEXT,
    status TEXT NOT NULL DEFAULT 'todo',
    priority TEXT NOT NULL DEFAULT 'medium',
    due_date TEXT,
    done_date TEXT,
    link TEXT,
    recurrence TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE metric_types (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    unit TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE metrics (
    id TEXT PRIMARY KEY,
    product_id TEXT REFERENCES products(id) ON DELETE CASCADE,
    campaign_id TEXT REFERENCES campaigns(id) ON DELETE SET NULL,
    channel_id TEXT REFERENCES channels(id) ON DELETE SET NULL,
    metric_type_id TEXT NOT NULL REFERENCES metric_types(id) ON DELETE CASCADE,
    date TEXT NOT NULL,
    value REAL NOT NULL,
    notes TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE assets (
    id TEXT PRIMARY KEY,
    product_id TEXT REFERENCES products(id) ON DELETE CASCADE,
    campaign_id TEXT REFERENCES campaigns(id) ON DELETE CASCADE,
    task_id TEXT REFERENCES tasks(id) ON DELETE CASCADE,
    type TEXT NOT NULL DEFAULT 'file',
    file_path TEXT,
    original_filename TEXT,
    url TEXT,
    notes TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE notes (
    id TEXT PRIMARY KEY,
    product_id TEXT REFERENCES products(id) ON DELETE CASCADE,
    campaign_id TEXT REFERENCES campaigns(id) ON DELETE CASCADE,
    body TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE tags (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE
);

CREATE TABLE task_tags (
    task_id TEXT NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
    PRIMARY KEY (task_id, tag_id)
);

CREATE INDEX idx_campaigns_product ON campaigns(product_id);
CREATE INDEX idx_tasks_product ON tasks(product_id);
CREATE INDEX idx_tasks_campaign ON tasks(campaign_id);
CREATE INDEX idx_tasks_channel ON tasks(channel_id);
CREATE INDEX idx_tasks_status ON tasks(status);
CREATE INDEX idx_tasks_due_date ON tasks(due_date);
CREATE INDEX idx_metrics_product ON metrics(product_id);
CREATE INDEX idx_metrics_campaign ON metrics(campaign_id);
CREATE INDEX idx_metrics_type ON metrics(metric_type_id);
CREATE INDEX idx_metrics_date ON metrics(date);
CREATE INDEX idx_assets_product ON assets(product_id);
CREATE INDEX idx_assets_campaign ON assets(campaign_id);

-- Seed default channels
INSERT INTO channels (id, name, type) VALUES
    ('ch-x', 'X (Twitter)', 'social'),
    ('ch-linkedin', 'LinkedIn', 'social'),
    ('ch-instagram', 'Instagram', 'social'),
    ('ch-tiktok', 'TikTok', 'social'),
    ('ch-youtube', 'YouTube', 'social'),
    ('ch-blog', 'Blog', 'owned'),
    ('ch-email', 'Email', 'owned'),
    ('ch-amazon-ads', 'Amazon Ads', 'paid'),
    ('ch-google-ads', 'Google Ads', 'paid'),
    ('ch-reddit', 'Reddit', 'community'),
    ('ch-press', 'Press / PR', 'earned'),
    ('ch-affiliate', 'Affiliate', 'partner');

-- Seed common reusable metric types
INSERT INTO metric_types (id, name, unit) VALUES
    ('mt-followers', 'Followers', 'count'),
    ('mt-impressions', 'Impressions', 'count'),
    ('mt-clicks', 'Clicks', 'count'),
    ('mt-visits', 'Website Visits', 'count'),
    ('mt-subscribers', 'Email Subscribers', 'count'),
    ('mt-sales', 'Sales', 'units'),
    ('mt-revenue', 'Revenue', 'usd'),
    ('mt-signups', 'Signups', 'count'),
    ('mt-downloads', 'Downloads', 'count');
