/*
 * Helpers that insert shipping-note rows into chuhuo and customer-material rows into chuhuodailiao
 * through the test database's connection, so payment-request tests can set up their data without
 * opening a window.
 */
#pragma once

#include "TestDatabase.h"

#include <QString>

// Shipping-note lines and their customer-material lines as the shipping-note
// window stores them.
inline void addNote(TestDatabase &db, const QString &voucher, const QString &customer, const QString &order,
                    const QString &product, double amount, const QString &kind = QStringLiteral("代工"),
                    const QString &mark = QStringLiteral("2"), const QString &state = QStringLiteral("未请款"),
                    const QString &date = QStringLiteral("2024-05-06"))
{
    // Values bind by position after the fixed quantity 100 and price 2.5: the amount lands in
    // memo, the kind in dnane, the state in b1 and the mark in b2, so the amount need not equal
    // quantity times price.
    db.connection().run(QStringLiteral("insert into chuhuo (Accessid, cname, ordno, date, pname, number, price, memo, "
                                       "dnane, b1, b2) values (?, ?, ?, ?, ?, 100, 2.5, ?, ?, ?, ?)"),
                        {voucher, customer, order, date, product, amount, kind, state, mark});
}

inline void addMaterial(TestDatabase &db, const QString &customer, const QString &order, const QString &product,
                        const QString &material, const QString &money)
{
    // Every material row gets voucher 'M', a fixed date, quantity 10, price 1.5 and dname '代料';
    // money is bound as text, so a test can store a value that is not a number.
    db.connection().run(QStringLiteral("insert into chuhuodailiao (Accessid, cname, ordno, date, prename, pname, "
                                       "number, price, money, dname) values ('M', ?, ?, '2024-05-06', ?, ?, 10, 1.5, ?, '代料')"),
                        {customer, order, product, material, money});
}
