#pragma once
// Tax fields of an incoming item: the CST, CFOP and PIS/COFINS credit checks the item save runs with
// messages, the locks the item screen applies with messages off, the ICMS relief, and the DIFAL rules
// (shared with the returns that reverse an incoming note): the form of calculation a rule, the fiscal
// class or the supplier sets, and the base and value the database computes.

#include <QDateTime>
#include <QString>

namespace ui {
class Control;
class DBCheckBox;
}  // namespace ui

// The tax controls are edits bound to the item's fields; a release check box may be absent (nullptr),
// and then check boxes and value edits are left alone.
bool HabilitaEdicaoPorCheckBox(ui::Control* valor, ui::DBCheckBox* libera);
bool HabilitaEdicaoPorValores(ui::Control* base, ui::Control* aliquota, ui::Control* valor, ui::DBCheckBox* libera);
// False only when the CST is not registered; the rate and value messages only warn.
bool ValidaCSTICMSEntrada(const QString& cst, bool mostra, ui::Control* aliquota, double transferenciaIcms,
                          ui::Control* valor, ui::DBCheckBox* libera, const QString& categoria,
                          double regimeEspecial);
bool ValidaCSTIPIEntrada(const QString& cst, bool mostra, ui::Control* aliquota, ui::Control* valor,
                         ui::DBCheckBox* libera);
bool ValidaCSTPisCofinsEntrada(const QString& cst, bool mostra, ui::Control* aliquotaPis, ui::Control* valorPis,
                               ui::Control* aliquotaCofins, ui::Control* valorCofins, ui::DBCheckBox* liberaPis,
                               ui::DBCheckBox* liberaCofins);
bool ValidaCFOPEntrada(double cfop);
// The description control's field takes the allowed code's description, or is cleared.
bool ValidaTipoCreditoPisCofins(ui::Control* descricao, double cfop, double tipoCredito);
bool ValidaBaseCreditoPisCofins(ui::Control* descricao, double cfop, double baseCredito);
bool ValidaPessoaFisicaPisCofins(const QString& cst, double fornecedor);
// The ICMS on a base reduced by a relief ("desoneração") and the amount relieved, both to cents.
void CalculaImpostoBaseReduzida(double base, double aliquota, double aliquotaDesoneracao, double& imposto,
                                double& valorDesonerado);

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
void CalculaBaseValorDifal(const QString& forma, double valorMercadoria, double diferencialAliquota,
                           double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseDefinida,
                           double& valorDifal, double& baseDifal);
