#pragma once

// The first element of every query key: the record kind a read shows. Reads (MarketingReads.h, FinanceReads.h)
// and the invalidation table (InvalidationGraph.cpp) name kinds only through these, so a key cannot be misspelt
// in one place and not the other.
namespace zelvo::keys {

inline constexpr char companies[] = "companies";
inline constexpr char products[] = "products";
inline constexpr char channelMatrix[] = "channel-matrix";
inline constexpr char campaigns[] = "campaigns";
inline constexpr char templates[] = "templates";
inline constexpr char tasks[] = "tasks";
inline constexpr char channels[] = "channels";
inline constexpr char tags[] = "tags";
inline constexpr char taskTags[] = "task-tags";
inline constexpr char metricTypes[] = "metric-types";
inline constexpr char metrics[] = "metrics";
inline constexpr char notes[] = "notes";
inline constexpr char search[] = "search";
inline constexpr char assets[] = "assets";
inline constexpr char toolCategories[] = "tool-categories";
inline constexpr char toolTabs[] = "tool-tabs";
inline constexpr char accounts[] = "accounts";
inline constexpr char transactionCategories[] = "transaction-categories";
inline constexpr char transactions[] = "transactions";
inline constexpr char transactionTags[] = "transaction-tags";
inline constexpr char budgets[] = "budgets";
inline constexpr char recurringTemplates[] = "recurring-templates";
inline constexpr char categorizationRules[] = "categorization-rules";
inline constexpr char exchangeRate[] = "exchange-rate";

// Second elements that name a read of its own under a kind.
inline constexpr char detail[] = "detail";
inline constexpr char snapshot[] = "snapshot";
inline constexpr char history[] = "history";
inline constexpr char all[] = "all";
inline constexpr char netWorth[] = "net-worth";
inline constexpr char categorySpend[] = "category-spend";
inline constexpr char totals[] = "totals";
inline constexpr char dueBetween[] = "due-between";

// Elements after a list's filter that name a part of that list: its first rows, its size, one of its rows.
inline constexpr char first[] = "first";
inline constexpr char count[] = "count";
inline constexpr char row[] = "row";

// Every kind, for the test that each read key is invalidated by some write (or is one that no write touches).
inline constexpr const char* allKinds[] = {
    companies,      products,
    channelMatrix,  campaigns,
    templates,      tasks,
    channels,       tags,
    taskTags,       metricTypes,
    metrics,        notes,
    search,         assets,
    toolCategories, toolTabs,
    accounts,       transactionCategories,
    transactions,   transactionTags,
    budgets,        recurringTemplates,
    exchangeRate,   categorizationRules,
};

// Kinds that no write invalidates: channels never change, search results refresh by freshness only, and
// exchange rates are stored inside their own read.
inline constexpr const char* neverInvalidatedKinds[] = {channels, search, exchangeRate};

} // namespace zelvo::keys
