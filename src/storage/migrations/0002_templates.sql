-- Campaign/task templates

CREATE TABLE campaign_templates (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE campaign_template_tasks (
    id TEXT PRIMARY KEY,
    template_id TEXT NOT NULL REFERENCES campaign_templates(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    offset_days INTEGER NOT NULL DEFAULT 0,
    priority TEXT NOT NULL DEFAULT 'medium',
    channel_id TEXT REFERENCES channels(id) ON DELETE SET NULL,
    notes TEXT,
    order_index INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX idx_campaign_template_tasks_template ON campaign_template_tasks(template_id);

-- Seed two starter templates
INSERT INTO campaign_templates (id, name, description) VALUES
    ('tpl-book-launch', 'Book launch checklist', 'A starting checklist for launching a new book.'),
    ('tpl-software-release', 'Software release checklist', 'A starting checklist for a software product release.');

INSERT INTO campaign_template_tasks (id, template_id, title, offset_days, priority, order_index) VALUES
    ('tplt-1', 'tpl-book-launch', 'Finalize cover and blurb', -21, 'high', 0),
    ('tplt-2', 'tpl-book-launch', 'Set up pre-order landing page', -14, 'high', 1),
    ('tplt-3', 'tpl-book-launch', 'Reach out to ARC readers / reviewers', -14, 'medium', 2),
    ('tplt-4', 'tpl-book-launch', 'Schedule launch-day social posts', -3, 'medium', 3),
    ('tplt-5', 'tpl-book-launch', 'Send launch email to subscribers', 0, 'high', 4),
    ('tplt-6', 'tpl-book-launch', 'Post launch announcement on socials', 0, 'high', 5),
    ('tplt-7', 'tpl-book-launch', 'Follow up with reviewers for reviews', 7, 'medium', 6),
    ('tplt-8', 'tpl-book-launch', 'Review launch-week sales and adjust ads', 7, 'medium', 7),
    ('tplt-9', 'tpl-software-release', 'Write and finalize changelog', -7, 'medium', 0),
    ('tplt-10', 'tpl-software-release', 'Prepare release notes / blog post', -5, 'medium', 1),
    ('tplt-11', 'tpl-software-release', 'QA pass on release build', -3, 'high', 2),
    ('tplt-12', 'tpl-software-release', 'Schedule launch-day social posts', -2, 'medium', 3),
    ('tplt-13', 'tpl-software-release', 'Ship release', 0, 'high', 4),
    ('tplt-14', 'tpl-software-release', 'Send release announcement email', 0, 'high', 5),
    ('tplt-15', 'tpl-software-release', 'Post on socials and dev communities', 0, 'medium', 6),
    ('tplt-16', 'tpl-software-release', 'Monitor for bug reports / feedback', 2, 'high', 7);
