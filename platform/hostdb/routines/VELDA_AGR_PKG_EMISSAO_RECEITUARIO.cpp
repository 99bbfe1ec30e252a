// VELDA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(agronomist, note): issues the prescriptions of a
// note's items sold for a culture: one EMISSAO_RECEITUARIO per such item whose material's unit product has
// a prescription for that culture, numbered after the greatest prescription number, under the agronomist's
// open ART. An agronomist without an open ART is refused (ORA-20001). The calling block commits.

#include <utility>
#include <vector>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

void imprimeReceituario(Connection& c, RoutineArgs& a) {
    Binds ag{{QStringLiteral("AGRONOMO"), a[0]}};
    const QVariant art = c.selectValue(
        QStringLiteral(
            "SELECT MIN(ID_AGRONOMO_ART) FROM VELDA_AGR.AGRONOMO_ART WHERE ID_AGRONOMO = :AGRONOMO "
            "AND NVL(ENCERRADO, 0) = 0"),
        ag);
    if (!art.isValid() || art.isNull())
        RaiseApplicationError(-20001, QStringLiteral("Agrônomo %1 sem ART em aberto.").arg(a[0].toString()));
    // The note's items sold for a culture whose material's unit product has a prescription for it.
    auto q = c.prepare(QStringLiteral(
        "SELECT i.ID_ITEM_SAIDA_PRODUTO,\n"
        "       (SELECT MIN(r.ID_RECEITUARIO) FROM VELDA_AGR.RECEITUARIO r\n"
        "          JOIN VELDA_VEN.PRODUTO u ON u.SEQUENCIAL_PRODUTO = r.SEQUENCIAL_PRODUTO\n"
        "         WHERE u.CODIGO_MATERIAL = p.CODIGO_MATERIAL AND NVL(u.QUANTIDADE_CAIXA, 1) = 1\n"
        "           AND r.ID_CULTURA = ip.ID_CULTURA) ID_RECEITUARIO\n"
        "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO i\n"
        "  JOIN VELDA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_VEN.ITEM_PEDIDO ip ON ip.SEQUENCIAL_ITEM_PEDIDO = i.SEQUENCIAL_ITEM_PEDIDO\n"
        " WHERE i.SEQUENCIAL_NOTA_SAIDA = :NOTA AND ip.ID_CULTURA IS NOT NULL\n"
        " ORDER BY i.ID_ITEM_SAIDA_PRODUTO"));
    q->bind(QStringLiteral("NOTA"), a[1]);
    q->execute();
    std::vector<std::pair<QVariant, QVariant>> itens;
    while (q->next())
        if (q->value(1).isValid()) itens.emplace_back(q->value(0), q->value(1));
    for (const auto& [item, receituario] : itens) {
        Binds b{{QStringLiteral("ITEM"), item},
                {QStringLiteral("ART"), art},
                {QStringLiteral("RECEITUARIO"), receituario}};
        c.execute(QStringLiteral(
                      "INSERT INTO VELDA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, NUMERO_RECEITA, "
                      "ID_ITEM_SAIDA_PRODUTO, ID_AGRONOMO_ART, ID_RECEITUARIO) "
                      "SELECT VELDA_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, NVL(MAX(NUMERO_RECEITA), 0) + 1, "
                      ":ITEM, :ART, "
                      ":RECEITUARIO FROM VELDA_AGR.EMISSAO_RECEITUARIO"),
                  b);
    }
}

const RoutineRegistrar registrar{
    procedure("VELDA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO",
              {in("P_ID_AGRONOMO"), in("P_SEQUENCIAL_NOTA_SAIDA")}, imprimeReceituario),
};

}  // namespace
}  // namespace hostdb::routines
