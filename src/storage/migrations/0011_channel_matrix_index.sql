-- The channel matrix sums the tasks of every product and channel pair. idx_tasks_product_channel holds every
-- column it reads (status for the open count, due_date and created_at for the last activity), in the order of its
-- grouping, so the matrix is read from the index alone and needs no sort (100,000 tasks: 159 ms before).
-- idx_tasks_product goes: the new index begins with the same column and serves the same lookups (a product's
-- task list, the cascade of a deleted product), so a task write still updates as many indexes as before.
CREATE INDEX idx_tasks_product_channel ON tasks(product_id, channel_id, status, due_date, created_at);
DROP INDEX idx_tasks_product;
