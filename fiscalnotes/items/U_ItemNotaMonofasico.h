#pragma once
// Monophasic fuel ICMS of an outgoing note item: the ad rem value per taxable unit replaces the rate. The
// rules work on the current record of the item dataset; the item forms differ only in a few column names.

#include <QString>
#include <QVariant>

namespace data {
class Dataset;
}

// The invoiced item's columns by default; the stand-alone item names its situation and reduction
// CODIGO_SITUACAO_TRIBUTARIA and REDUCAO_BASE_ICMS, has no ALIQUOTA_ICMS nor BASE_CALCULO and keeps a
// base typed by hand (BASE_ICMS_MANUAL not 0).
struct ColunasItemMonofasico {
    const char* situacao = "SITUACAO_TRIBUTARIA_ICMS";
    const char* reducao = "ALIQUOTA_REDUCAO";
    bool aliquotaEBaseAntigas = true;
    bool baseManual = false;
    // The rounding of the values; the workstation's (ArredondaDecimais) when not given.
    double (*arredonda)(int casas, double valor) = nullptr;
};

// The ad rem data of the product's ICMS group (no row: the defaults).
struct GrupoIcmsMonofasico {
    double adRem = 0;
    double reducao = 0;
    double diferido = 0;
    double destino = 0;
    double adRemRetidoAnteriormente = 0;
    double indiceMistura = 0;
    int motivoReducao = 9;
};

// The ICMS group row of the item's product for the recipient's region and the ICMS situation (any product of
// the item's material carries the group; the first by product, then group row); the defaults without one.
GrupoIcmsMonofasico LeGrupoIcmsMonofasico(const QVariant& codigoProduto, const QString& regiaoDestino,
                                          const QString& situacao);
// The same for the item's product and the region of the note's customer.
GrupoIcmsMonofasico LeGrupoIcmsMonofasico(data::Dataset& item, data::Dataset& nota, const QString& situacao);
// The group's ad rem data into an item form's situation data (the item forms keep them under the same
// names).
template <class Forma>
void GuardaGrupoIcmsMonofasico(Forma& f, const GrupoIcmsMonofasico& grupo) {
    f.V_AliquotaAdRemICMSRetidoAnteriormente = grupo.adRemRetidoAnteriormente;
    f.V_AliquotaReducaoAdRemICMS = grupo.reducao;
    f.V_AliquotaAdRemICMS = grupo.adRem;
    f.V_MotivoReducaoAdRem = grupo.motivoReducao;
    f.V_AliquotaICMSDiferido = grupo.diferido;
    f.V_AliquotaDestino = grupo.destino;
    f.V_IndiceMistura = grupo.indiceMistura;
}
// An ad rem value left in its field: true when it changed to a value above 0 (kept as the last one,
// and the values are recalculated); any other change keeps 0 as the last one.
bool AdRemAlterado(double valor, double& anterior);

// Exactly one of "002", "015", "053", "061".
bool SituacaoMonofasica(const QString& situacao);

// The refusal of a change of the ICMS situation, empty when it is allowed. The item stays on the side
// (monophasic or not, "015" or not) it was opened on.
QString RecusaTrocaSituacaoMonofasica(bool origemMonofasica, bool origem015, const QString& situacao);

// The item's quantity in the product's taxable unit. A non-positive quantity is kept, or, with
// zeraNaoPositiva, gives 0 for the converted pairs.
double QuantidadeUnidadeTributavel(const QString& unidadeTributavel, const QString& unidadeItem,
                                   double quantidade, bool zeraNaoPositiva = false);

// The monophasic fields from the group, by the situation's suffix (cstMonofasico: the database's test).
void PreencheCamposMonofasicos(data::Dataset& item, bool cstMonofasico, const GrupoIcmsMonofasico& grupo,
                               const ColunasItemMonofasico& colunas = {});

// Bases and values of the four situations over the taxable quantity q.
void CalculaIcmsMonofasico(data::Dataset& item, bool cstMonofasico, double q,
                           const ColunasItemMonofasico& colunas = {});

// Zeroes the monophasic values when the item leaves the monophasic situations.
void LimpaCamposMonofasicos(data::Dataset& item);
