// VELDA_MAT.PKG_ITEM_NOTA_SERVICO: whether the IPI of an item enters its ICMS base; moving an asset of
// an item (VELDA_MAT.BEM) to a cost object, place, person and situation.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The IPI joins the ICMS base when the goods go to a final consumer: 1 when the product exists and
// the customer is flagged CONSUMIDOR_FINAL = 1, else 0.
QVariant somaIpiBaseCalculoIcms(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("CLIENTE"), a[1], BindType::Float);
    binds.set(QStringLiteral("PRODUTO"), a[2], BindType::Float);
    const QVariant n =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PRODUTO P, VELDA_FIN.CLIENTE C "
                                     "WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO AND C.CODIGO_CLIENTE = :CLIENTE "
                                     "AND NVL(C.CONSUMIDOR_FINAL, 0) = 1"),
                      binds);
    return qlonglong(n.toLongLong() > 0 ? 1 : 0);
}

// The asset takes the given cost object, place, responsible person, situation and place remark (the
// note and the other arguments are the package's own bookkeeping).
void atualizaBem(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("BEM"), a[1]},      {QStringLiteral("OBJETO"), a[4]},   {QStringLiteral("LOCAL"), a[5]},
            {QStringLiteral("RESPONSAVEL"), a[6]}, {QStringLiteral("SITUACAO"), a[9]}, {QStringLiteral("OBS"), a[10]}};
    c.execute(QStringLiteral("UPDATE VELDA_MAT.BEM SET OBJETO_CUSTO = :OBJETO, ID_LOCAL_BEM = :LOCAL, "
                             "RESPONSAVEL = :RESPONSAVEL, SITUACAO = :SITUACAO, OBSERVACAO_LOCAL = :OBS WHERE ID_BEM = :BEM"),
              b);
}

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_ITEM_NOTA_SERVICO.ATUALIZA_BEM",
              {in("P_SEQUENCIAL_NOTA_SAIDA"), in("P_ID_BEM"), in("P_ID_ITEM"), in("P_OPERACAO"), in("P_OBJETO_CUSTO"),
               in("P_ID_LOCAL_BEM"), in("P_RESPONSAVEL"), in("P_DATA"), in("P_USUARIO"), in("P_SITUACAO"),
               in("P_OBSERVACAO_LOCAL")},
              atualizaBem),
    function("VELDA_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS",
             {in("P_SEQUENCIAL_CATEGORIA_PEDIDO"), in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_PRODUTO")},
             somaIpiBaseCalculoIcms),
};

}  // namespace
}  // namespace hostdb::routines
