// VELDA_VEN.PKG_FRETE_DESTINO_FAIXA_KM: a loading list's freight from a kilometre-band price table.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The destination price table of the list's carrier for the list's company.
const char* const kTabela =
    "FROM VELDA_VEN.ROMANEIO R "
    "JOIN VELDA_VEN.TRANSPORTADORA_FRETE_VENDA TF ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
    " AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
    "JOIN VELDA_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = TF.ID_CALCULO_FRETE "
    "JOIN VELDA_VEN.PRECO_FRETE_DESTINO PD ON PD.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO ";

// (list): 1 when that table prices by kilometre bands, else 0.
QVariant tipoCalculoTabelaFrete(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), a[0], BindType::Float);
    return c.selectValue(QStringLiteral("SELECT NVL(MAX(PD.TIPO_CALCULO_FRETE), 0) %1WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO")
                             .arg(QLatin1String(kTabela)),
                         b);
}

// (list): the tariff of the vehicle's fleet band holding the trip's distance (routed, else the
// sector's) times that distance; 0 without such a band.
QVariant valorFreteRomaneio(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), a[0], BindType::Float);
    return c.selectValue(
        QStringLiteral("SELECT NVL(MAX(FK.VALOR_TARIFA * D.DISTANCIA), 0) %1"
                       "JOIN (SELECT R2.SEQUENCIAL_ROMANEIO, NVL(DECODE(R2.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0, NULL, "
                       "R2.KM_TOTAL_VIAGEM_ROTEIRIZACAO), SE.DISTANCIA_KM) DISTANCIA FROM VELDA_VEN.ROMANEIO R2 "
                       "LEFT JOIN VELDA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R2.ID_SETOR_ENTREGA) D "
                       "ON D.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
                       "JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
                       "JOIN VELDA_VEN.V_FRETE_DESTINO_FAIXA_KM FK ON FK.ID_PRECO_FRETE_DESTINO = PD.ID_PRECO_FRETE_DESTINO "
                       " AND FK.CODIGO_TIPO = EQ.CODIGO_TIPO AND D.DISTANCIA BETWEEN FK.DISTANCIA_INICIAL AND "
                       "FK.DISTANCIA_KM_VIAGEM WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO")
            .arg(QLatin1String(kTabela)),
        b);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE", {in("P_SEQUENCIAL_ROMANEIO")},
             tipoCalculoTabelaFrete),
    function("VELDA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO", {in("P_SEQUENCIAL_ROMANEIO")},
             valorFreteRomaneio),
};

}  // namespace
}  // namespace hostdb::routines
