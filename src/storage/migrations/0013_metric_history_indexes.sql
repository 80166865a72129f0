-- A metric's history sums its entries per date, in date order, for every tile of the dashboard and the trend
-- chart. These indexes hold every column it reads in the order of its grouping, so the history is read from the
-- index alone and needs no sort, with or without a product. Each replaces an index that begins with the same
-- column and serves the same lookups (a type's entries, a product's entries and the cascade of a deleted
-- product), so a metric write still updates as many indexes as before.
CREATE INDEX idx_metrics_type_date ON metrics(metric_type_id, date, value);
DROP INDEX idx_metrics_type;
CREATE INDEX idx_metrics_product_type_date ON metrics(product_id, metric_type_id, date, value);
DROP INDEX idx_metrics_product;
