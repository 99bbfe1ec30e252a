/*
 * Describes the Sanvite sanitary certificate as data for the shared full-page layout: two copies
 * with their own product areas and closing blocks, a common date rule, and a hook that can fix the
 * shipper. The hook looks at the copy and at the company of the current report row, and either
 * names a firm or leaves the choice to the layout.
 */
#include "printing/certificates/orderbased/layouts/U_Impressao_Certificado_Sanitario_Sanvite.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

QString EmbarcadorFixoPorEmpresa(int empresa) {
    switch (empresa) {
        case 2:
            return QStringLiteral("SANVITE CARNES DO OESTE LTDA");
        case 6:
            return QStringLiteral("SANVITE FRIOS DO VALE LTDA");
        default:
            return QString();
    }
}

MembroPaginaInteira MembroCertificadoSanitarioSanvite() {
    RegrasBlocoPaginaInteira r;
    // The company that prints its data dates the certificate with the issue date, the others today.
    r.data = [](const ContextoPaginaInteira& x) {
        return x.ImprimeDados() == 1 ? x.dataEmissao : certificados::Hoje();
    };
    MembroPaginaInteira m;
    // Rows 18 to 33 hold the products and the block opens on row 35; in the inedible copy below,
    // 14 rows end at row 31 and the block opens on row 34.
    m.comestivel = {
        18,
        16,
        8,
        80,
        103,
        122,
        BlocoPaginaInteiraPadrao({{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 106},
                                  {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106}, {45, 49},
                                  {45, 106}, {47, 99},  {49, 53}, {49, 92},  {49, 108}, {49, 142}},
                                 r)};
    m.naoComestivel = {
        18,
        14,
        8,
        78,
        100,
        119,
        BlocoPaginaInteiraPadrao({{34, 30},  {34, 60},  {34, 78}, {34, 100}, {34, 120}, {36, 37},  {36, 106},
                                  {38, 37},  {38, 106}, {40, 49}, {40, 106}, {42, 36},  {42, 106}, {45, 49},
                                  {45, 106}, {47, 95},  {49, 62}, {49, 101}, {49, 115}, {49, 150}},
                                 r)};
    // Columns in the tables are written without this shift: the product column 8 prints at 12, and
    // the inedible year at 150 prints at 154, so four digits end at 157.
    m.deslocamento = 4;
    m.lotesPorLinha = true;
    m.memoAparado = false;
    m.marcaSelect = QStringLiteral("/*PRG# 8159*/");
    m.embarcadorInicial = [](TF_CertificadoInspecao& f, bool comestivel) -> std::optional<QString> {
        // nullopt means that no firm is fixed here, which is the case for the whole edible copy.
        if (comestivel) return std::nullopt;
        // Read from the row the report stands on; the numeric field arrives as a floating value
        // and is cut to an integer for the switch.
        const QString fixo = EmbarcadorFixoPorEmpresa(
            int(f.Q_Relatorio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()));
        // The empty name is turned into nullopt so that it is not taken for a fixed but blank
        // shipper.
        if (fixo.isEmpty()) return std::nullopt;
        return fixo;
    };
    // The inedible year reaches column 157.
    m.pagina = [](textprint::TRDprint& rd) { AmpliaPaginaPedido(rd, 49, 157); };
    return m;
}

void ImprimeCertificadoSanitarioPedidoSanvite(TF_CertificadoInspecao** formulario) {
    ImprimeLayoutPaginaInteira(**formulario, MembroCertificadoSanitarioSanvite());
}
