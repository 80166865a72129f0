#pragma once

#include "storage/Connection.h"

#include <QList>
#include <QString>

#include <random>

namespace zelvo::demo {

// One demo company as the finance seeding needs it.
struct DemoCompany {
    QString id;
    // The products and campaigns some transactions are linked to (may be empty).
    QStringList productIds;
    QStringList campaignIds;
    // Scales the company's revenue and spending, so the companies differ.
    double size = 1.0;
    // Adds an account kept in euros, for the multi-currency views.
    bool euroAccount = false;
};

// Gives each company accounts (checking, savings, a card, optionally a euro account), a year of transactions up to
// today (sales, subscriptions, advertising, contractors, fees, card payments and transfers to savings), monthly
// budgets for its main expense categories and a few recurring items, some due in the next days.
void seed_demo_finances(Connection& connection, const QList<DemoCompany>& companies, std::mt19937& random);

} // namespace zelvo::demo
