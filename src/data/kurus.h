#pragma once
// Money columns in SQL as whole kuruş. The practice's files keep amounts in floating point;
// each row's amount is rounded to the kuruş before anything is added, so that a sum is the sum
// of the amounts as every window shows them (common::Tutar) and the same on both engines.
//
//     "SELECT " + data::kurusToplami("borc_tutar") + " FROM nakit WHERE ..."
//     Tutar::kurustan(s.deger(0).toLongLong())

#include <QString>

namespace pedivo::data {

// "CAST(ROUND(COALESCE(borc, 0) * 100) AS BIGINT)": one row's amount in kuruş, NULL as 0.
inline QString kurusu(const QString &sutun)
{
    return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100) AS BIGINT)").arg(sutun);
}

// The sum of the rows' amounts in kuruş, a whole number on both engines; 0 when no row
// matches.
inline QString kurusToplami(const QString &sutun)
{
    return QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS BIGINT)").arg(kurusu(sutun));
}

} // namespace pedivo::data
