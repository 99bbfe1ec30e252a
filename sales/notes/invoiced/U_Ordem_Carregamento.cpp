// The delivery order's query and layout.

#include "sales/notes/invoiced/U_Ordem_Carregamento.h"

#include <QDate>
#include <memory>

#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

// Gives one row per item of the notes whose ids stand under key 0 of CLAUSULA_IN, so that key must
// be filled first. A note without a loading list, company, item or product yields no row, while a
// missing customer, property, carrier or driver only leaves fields null. The delivery address
// prefers the rural property over the customer, and the carrier prefers the note over the loading
// list. For 24 units and a box of 12, method E converts to 2 and the others to 288; a box of 0
// divides by 1. The group break needs SEQUENCIAL_ROMANEIO first in the order.
const char* const SqlOrdemCarregamento =
    "SELECT r.SEQUENCIAL_ROMANEIO, r.DATA_SAIDA DATA_SAIDA_ROMANEIO, r.PLACA_VEICULO,\n"
    "       e.RAZAO_SOCIAL NOME_EMPRESA, e.CGC CNPJ_EMPRESA, e.INSCRICAO_ESTADUAL IE_EMPRESA, e.TELEFONE "
    "FONE_EMPRESA,\n"
    "       e.FAX FAX_EMPRESA, e.ENDERECO || ', ' || e.NUMERO ENDERECO_EMPRESA, e.CEP CEP_EMPRESA,\n"
    "       e.CIDADE CIDADE_EMPRESA, e.UF UF_EMPRESA,\n"
    "       cl.RAZAO_SOCIAL NOME_CLIENTE, cl.TELEFONE FONE_CLIENTE, cl.CGC CNPJ_CLIENTE, "
    "cl.INSCRICAO_ESTADUAL IE_CLIENTE,\n"
    "       NVL(pr.ENDERECO, cl.ENDERECO || ' ' || cl.NUMERO) ENDERECO_ENTREGA, NVL(pr.CEP, cl.CEP) "
    "CEP_ENTREGA,\n"
    "       NVL(cid.DESCRICAO, cl.CIDADE) CIDADE_ENTREGA, NVL(cid.UF, cl.UF) UF_ENTREGA, pr.COMPLEMENTO "
    "ITINERARIO,\n"
    "       t.RAZAO_SOCIAL NOME_TRANSPORTADORA, t.ENDERECO ENDERECO_TRANSPORTADORA, t.CIDADE "
    "CIDADE_TRANSPORTADORA,\n"
    "       t.UF UF_TRANSPORTADORA, NVL(f.NOME, r.NOME_MOTORISTA) NOME_MOTORISTA,\n"
    "       NVL(me.CPF_CNPJ, NVL(f.CPF, r.CPF_MOTORISTA)) CPF_MOTORISTA,\n"
    "       ns.NOTA_SAIDA, p.DESCRICAO DESCRICAO_PRODUTO,\n"
    "       NVL(um.DESCRICAO, i.CODIGO_UNIDADE_MEDIDA) DESCRICAO_UNIDADE, i.QUANTIDADE,\n"
    "       CASE WHEN p.METODO_CONVERSAO_UNIDADE = 'E' THEN i.QUANTIDADE / NVL(NULLIF(p.QUANTIDADE_CAIXA, 0), 1)\n"
    "            ELSE i.QUANTIDADE * NVL(p.QUANTIDADE_CAIXA, 1) END QUANTIDADE_CONVERTIDA,\n"
    "       p.ESPECIE_VOLUME EMBALAGEM,\n"
    "       SUBSTR(VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(i.SEQUENCIAL_ITEM_PEDIDO, p.CODIGO_MATERIAL), 1, "
    "50) VOLUMES\n"
    "  FROM VELDA_MAT.NOTA_SAIDA ns\n"
    "  JOIN VELDA_VEN.ROMANEIO r ON r.SEQUENCIAL_ROMANEIO = ns.SEQUENCIAL_ROMANEIO\n"
    "  JOIN VELDA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA\n"
    "  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO i ON i.SEQUENCIAL_NOTA_SAIDA = ns.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN VELDA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA um ON um.CODIGO_UNIDADE_MEDIDA = i.CODIGO_UNIDADE_MEDIDA\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE cl ON cl.CODIGO_CLIENTE = ns.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELDA_AGR.PROPRIEDADE_RURAL pr ON pr.SEQUENCIAL_PROPRIEDADE_RURAL = "
    "ns.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = pr.CEP\n"
    "  LEFT JOIN VELDA_FIN.CIDADE cid ON cid.ID_CIDADE = cep.CODIGO_CIDADE\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA t\n"
    "    ON t.SEQUENCIAL_TRANSPORTADORA = NVL(ns.SEQUENCIAL_TRANSPORTADORA, r.SEQUENCIAL_TRANSPORTADORA)\n"
    "  LEFT JOIN VELDA_RH.FUNCIONARIO f ON f.CODIGO_FUNCIONARIO = r.CODIGO_MOTORISTA\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE me ON me.ID_ENTIDADE = f.ID_ENTIDADE\n"
    " WHERE ns.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY r.SEQUENCIAL_ROMANEIO, ns.NOTA_SAIDA, p.DESCRICAO";

// Needs a valid date, because the month is used as an index: month 3 reads entry 2, março. The day
// has no leading zero, so the fifth prints as 5.
QString DataPorExtenso(const QString& cidade, const QDate& data) {
    static const char* const meses[] = {"janeiro",  "fevereiro", "março",    "abril",
                                        "maio",     "junho",     "julho",    "agosto",
                                        "setembro", "outubro",   "novembro", "dezembro"};
    // The month names are UTF-8 bytes, so they go through fromUtf8 to keep the ç of março.
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(cidade)
        .arg(data.day())
        .arg(QString::fromUtf8(meses[data.month() - 1]))
        .arg(data.year());
}

// Only lays out the report; nothing is printed here. The footer texts keep a reference to q, so
// the query must outlive the report's run, whereas logotipo is copied and may be empty.
void MontaOrdemCarregamento(report::Report& r, data::Query& q, std::function<QImage()> logotipo) {
    r.Title = QStringLiteral("Ordem de Entrega");
    r.SetDataPipeline(report::PipelineDe(q));
    report::Band& h = r.PageHeader;
    h.Height = 34;
    auto* logo = h.Add<report::Image>(QStringLiteral("ppImageLogo"), 0.0, 0.0, 30.0, 18.0);
    // The lambda runs after this function has returned, so it holds its own copies of the band's
    // image pointer and of the loader. Without a loader the picture stays empty.
    h.BeforePrint = [logo, logotipo](report::Band&) {
        // The company's logo, read once per run.
        if (logo->Visible && logo->Picture.isNull() && logotipo) logo->Picture = logotipo();
    };
    h.Add<report::Label>(QStringLiteral("ppLabelTitulo"), QStringLiteral("Ordem de Entrega"), 60, 0, 70, 7);
    h.Add<report::Label>(QStringLiteral("ppLabelNo"), QStringLiteral("Nº"), 140, 0, 8, 5);
    h.Add<report::DBText>(QStringLiteral("ppDBTextRomaneio"), QStringLiteral("SEQUENCIAL_ROMANEIO"), 148, 0,
                          40, 5);
    h.Add<report::Label>(QStringLiteral("ppLabelData"), QStringLiteral("Data"), 140, 6, 8, 5);
    h.Add<report::DBText>(QStringLiteral("ppDBTextData"), QStringLiteral("DATA_SAIDA_ROMANEIO"), 148, 6, 40,
                          5);
    h.Add<report::DBText>(QStringLiteral("ppDBTextEmpresa"), QStringLiteral("NOME_EMPRESA"), 35, 10, 100, 5);
    // A caption and the field printed beside it, with the position of the caption.
    struct Par {
        const char* rotulo;
        const char* campo;
        double x, y;
    };
    // The value starts 18 to the right of its caption: CNPJ: stands at 35 and its number at 53.
    for (const Par& p : {Par{"CNPJ:", "CNPJ_EMPRESA", 35, 16}, Par{"Insc.Est.:", "IE_EMPRESA", 95, 16},
                         Par{"Fone:", "FONE_EMPRESA", 145, 16}, Par{"Fax:", "FAX_EMPRESA", 145, 21},
                         Par{"End.:", "ENDERECO_EMPRESA", 35, 21}, Par{"Cep:", "CEP_EMPRESA", 35, 26},
                         Par{"Cidade:", "CIDADE_EMPRESA", 75, 26}, Par{"UF:", "UF_EMPRESA", 145, 26}}) {
        // Component names are built from the field name, so a field may appear only once in this
        // table if names are to stay distinct. The group header uses another prefix for the same
        // reason.
        h.Add<report::Label>(QStringLiteral("ppLabel_") + QLatin1String(p.campo), QString::fromUtf8(p.rotulo),
                             p.x, p.y, 18, 4);
        h.Add<report::DBText>(QStringLiteral("ppDBText_") + QLatin1String(p.campo), QLatin1String(p.campo),
                              p.x + 18, p.y, 45, 4);
    }
    // One page per loading list.
    report::Group& g = r.AddGroup(QStringLiteral("ppGroupRomaneio"), QStringLiteral("SEQUENCIAL_ROMANEIO"));
    g.Header =
        std::make_unique<report::Band>(report::TBandKind::GroupHeader, QStringLiteral("ppGroupHeaderBand1"));
    // The group breaks when SEQUENCIAL_ROMANEIO changes, and its header then starts a new page.
    // Rows of one loading list must therefore arrive together, which the query's ordering ensures.
    g.Header->NewPage = true;
    // Has to hold both parts of the header: the customer and carrier fields end at 34, and the
    // column titles run from 40 to 45.
    g.Header->Height = 48;
    report::Band& gh = *g.Header;
    for (const Par& p :
         {Par{"Cliente:", "NOME_CLIENTE", 0, 0}, Par{"Fone:", "FONE_CLIENTE", 120, 0},
          Par{"CNPJ:", "CNPJ_CLIENTE", 0, 5}, Par{"Insc.Est.:", "IE_CLIENTE", 80, 5},
          Par{"Endereço:", "ENDERECO_ENTREGA", 0, 10}, Par{"Cidade:", "CIDADE_ENTREGA", 0, 15},
          Par{"UF:", "UF_ENTREGA", 80, 15}, Par{"Cep:", "CEP_ENTREGA", 120, 15},
          Par{"Transportador:", "NOME_TRANSPORTADORA", 0, 20}, Par{"", "ENDERECO_TRANSPORTADORA", 80, 20},
          Par{"", "CIDADE_TRANSPORTADORA", 130, 20}, Par{"", "UF_TRANSPORTADORA", 175, 20},
          Par{"Motorista:", "NOME_MOTORISTA", 0, 25}, Par{"CPF:", "CPF_MOTORISTA", 80, 25},
          Par{"Placa:", "PLACA_VEICULO", 130, 25}, Par{"Itinerário:", "ITINERARIO", 0, 30}}) {
        // An empty caption adds no label, and the value then starts at x itself. The carrier's
        // name is captioned at 0 and prints at 24, while its address has no caption and prints at
        // 80.
        if (*p.rotulo)
            gh.Add<report::Label>(QStringLiteral("ppLabelG_") + QLatin1String(p.campo),
                                  QString::fromUtf8(p.rotulo), p.x, p.y, 24, 4);
        gh.Add<report::DBText>(QStringLiteral("ppDBTextG_") + QLatin1String(p.campo), QLatin1String(p.campo),
                               p.x + (*p.rotulo ? 24 : 0), p.y, 50, 4);
    }
    // One column of the item list; x and w serve both the title and the value.
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, w;
    };
    // The columns leave a gap of 2 between them, and the last one ends at 148 + 42 = 190, the
    // width the footer also uses. A new column has to take its space from the others.
    const Coluna colunas[] = {{"Nota", "NOTA_SAIDA", 0, 20},
                              {"Produto", "DESCRICAO_PRODUTO", 22, 80},
                              {"Unidade", "DESCRICAO_UNIDADE", 104, 18},
                              {"Quantidade", "QUANTIDADE", 124, 22},
                              {"Volumes", "VOLUMES", 148, 42}};
    // Equal to the height of the fields, so item rows follow each other without a gap.
    r.Detail.Height = 5;
    for (const Coluna& c : colunas) {
        // Titles go into the group header and values into the detail band. Both take their
        // position from the same entry, so changing one table row keeps them aligned.
        gh.Add<report::Label>(QStringLiteral("ppLabelC_") + QLatin1String(c.campo),
                              QString::fromUtf8(c.titulo), c.x, 40, c.w, 5);
        r.Detail.Add<report::DBText>(QStringLiteral("ppDBTextD_") + QLatin1String(c.campo),
                                     QLatin1String(c.campo), c.x, 0, c.w, 5);
    }
    g.Footer =
        std::make_unique<report::Band>(report::TBandKind::GroupFooter, QStringLiteral("ppGroupFooterBand1"));
    // The date ends at 17 and the signature lines stand at 32, which leaves 15 for signing. The
    // last caption ends at 42, inside the band.
    g.Footer->Height = 50;
    report::Band& gf = *g.Footer;
    gf.Add<report::Label>(
        QStringLiteral("ppLabelDeclaro"),
        QStringLiteral("Declaro para os devidos fins, que retirei os produtos acima discriminados em "
                       "perfeito estado e condições de uso."),
        0, 4, 190, 5);
    // Worked out when the footer prints, not when the layout is built, so the date is the server's
    // at printing time. The city is that of the loading list's company and so is the same on all
    // rows of the group.
    gf.Add<report::CalcText>(QStringLiteral("ppDataExtenso"), std::function<QString()>([&q] {
                                 return DataPorExtenso(
                                     q.FieldByName(QStringLiteral("CIDADE_EMPRESA"))->AsString(),
                                     DataHoraServidor().date());
                             }),
                             0, 12, 120, 5);
    // Signature line of the company, a shape only 0.5 high; the name and caption under it share
    // its left edge and width.
    gf.Add<report::Shape>(QStringLiteral("ppLinhaEmpresa"), 0.0, 32.0, 85.0, 0.5);
    // The company's name and CNPJ are joined at print time, so that each loading list shows its
    // own company.
    gf.Add<report::CalcText>(QStringLiteral("ppResponsavel"), std::function<QString()>([&q] {
                                 return q.FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString() +
                                        QStringLiteral(" - ") +
                                        q.FieldByName(QStringLiteral("CNPJ_EMPRESA"))->AsString();
                             }),
                             0, 33, 85, 4);
    gf.Add<report::Label>(QStringLiteral("ppLabelResponsavel"), QStringLiteral("Responsável pela Entrega"), 0,
                          38, 85, 4);
    // Signature line of the customer, set 15 to the right of the company's, which ends at 85.
    gf.Add<report::Shape>(QStringLiteral("ppLinhaCliente"), 100.0, 32.0, 90.0, 0.5);
    gf.Add<report::CalcText>(QStringLiteral("ppCliente"), std::function<QString()>([&q] {
                                 return q.FieldByName(QStringLiteral("NOME_CLIENTE"))->AsString() +
                                        QStringLiteral(" - ") +
                                        q.FieldByName(QStringLiteral("CNPJ_CLIENTE"))->AsString();
                             }),
                             100, 33, 90, 4);
}

