#pragma once
// DIFAL of an outgoing note item: the difference between the destination state's internal rate and the
// interstate rate, split between the two states, plus the destination's poverty fund (FCP). Works on the
// current record of the item dataset (the same column names on every item form).

#include <QString>
#include <QVariant>

namespace data {
class Dataset;
class Query;
}  // namespace data

// The recipient's ICMS profile (Q_Entidade); no row counts as neither.
struct PerfilIcmsDestinatario {
    int indicador = 0;
    int naoContribuinte = 0;
    int consumidorFinal = 0;
    bool ConsumidorFinalContribuinte() const { return indicador == 1 && consumidorFinal == 1; }
};

// Shown when the group's form refuses the DIFAL for a final-consumer contributor.
QString MensagemDifalNaoCalculado();

// The DIFAL values of the item by the group's form (U single base, D double base, N none); stores the
// form used in FORMA_CALCULO_DIFAL. True when the configured-form message is due. With
// formaGrupoNaParada a calculation stopped for want of rates keeps the group's form instead of "N".
bool CalcularDIFAL(data::Dataset& item, const QString& formaGrupo, const PerfilIcmsDestinatario& perfil,
                   bool formaGrupoNaParada = false);

// Pressing "Calcular" asks first when the item already holds DIFAL values.
bool DifalJaCalculado(data::Dataset& item);

// The statement of the item forms' Q_Entidade: the recipient's profile as a customer (:CODIGO_CLIENTE) or
// as a supplier (:CODIGO_FORNECEDOR), the other bound as 0.
QString SqlPerfilIcmsDestinatario();
// The recipient's profile from the open (or now opened) Q_Entidade.
PerfilIcmsDestinatario LePerfilIcmsDestinatario(data::Query& entidade);
// The DIFAL form of the ICMS group of the item's product for the note's customer region and order
// category (the first by product, then group row); "N" without one.
QString FormaDifalConsumidorFinal(data::Dataset& nota, const QVariant& codigoProduto);
// The item's DIFAL by its group's form and the recipient's profile, with the configured-form message
// when the group refuses it.
void CalculaDifalItem(data::Dataset& item, data::Dataset& nota, data::Query& entidade,
                      bool formaGrupoNaParada = false);
// "Calcular" of the DIFAL page: an item already holding DIFAL values is recalculated only when the user
// says so.
bool ConfirmaCalculoDifal(data::Dataset& item);
