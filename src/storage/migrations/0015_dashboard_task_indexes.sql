-- The dashboard reads the first rows and the counts of its task sections. Its focus and upcoming sections are
-- ranges of due dates and its recent section is the done tasks by completion time; with these indexes each is read
-- as an index range (the counts from the index alone) instead of scanning and sorting every task (100,000 tasks:
-- about 200 ms before). Each replaces an index that begins with the same column and serves the same lookups (the
-- calendar's and the board's), so a task write still updates as many indexes as before.
CREATE INDEX idx_tasks_due_status ON tasks(due_date, status, created_at);
DROP INDEX idx_tasks_due_date;
CREATE INDEX idx_tasks_status_done ON tasks(status, done_date);
DROP INDEX idx_tasks_status;
