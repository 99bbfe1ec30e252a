#pragma once
// DIFAL rules of incoming items, shared with the returns that reverse an incoming note: the form of
// calculation a rule, the fiscal class or the supplier sets, and the base and value the database computes.

#include <QDateTime>
#include <QString>

// The form ("U" single base, any other letter the base rebuilt with the internal rate) of the first of: the
// incoming ICMS rules of the category and states (only with automatic incoming taxes), the fiscal class's
// exception, the supplier's form. Empty when that row's form is empty, "U" without a row.
QString RetornaFormaCalculoDifal(const QString& situacao, const QString& ufOrigem, const QString& ufDestino,
                                 double fornecedor, double material, double categoria,
                                 double naturezaEstabelecimento, double enquadramento, double classificacaoFiscal,
                                 double naturezaOperacao, const QDateTime& data);
// |internal - origin|, empty rates as 0.
double CalculaDiferencialAliquota(double aliquotaInterna, double aliquotaOrigem);
double CalculaBaseDifal(const QString& forma, double valorMercadoria, double diferencialAliquota,
                        double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseDefinida);
double CalculaValorDifal(const QString& forma, double valorMercadoria, double baseDifal,
                         double diferencialAliquota, double aliquotaInterna, double aliquotaOrigem);
