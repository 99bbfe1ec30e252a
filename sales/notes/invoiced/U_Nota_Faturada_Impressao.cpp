// TF_Nota_Faturada: numbering and printing the selected notes, trade bills, releasing printed notes for a
// new print, the write-back statements of the print routines and the document without fiscal validity.

#include <QRegularExpression>
#include <memory>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_Preview.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/txt/U_NFe.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Faturamento_Mensagem.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/invoiced/U_Numero_Nota.h"

namespace {

// Turns the rows marked in the notes grid into a stored selection and runs the print, trade-bill
// or release step over it. The selection has two forms, rows of VELDA.CLAUSULA_IN under a numeric
// key or the comma list clausula_in; SelecionaNota picks the form by company, so the two print
// handlers clear both before filling them. CriaDocumentoSemValidade has to run before them, since
// it supplies the SQL of the write-back queries and the layout of ppReport_Doc. The selection is
// committed before printing starts, and that report reads it back from key 0. After notes are
// printed or released the list is reloaded.
const QString kSelecioneNotas = QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !");

// The title renumbering of the write-back: the note number followed by the old title number from its
// first "-" on. The condition on advance titles is added by the statement that needs it.
QString RenumeraTitulos(const QString& condicaoAdiantamento) {
    // The %1 sits after the closing parenthesis of the subselect, so the condition passed in has
    // to start with AND; an empty string leaves the update without a further filter. Titles linked
    // to the order but to no note yet are renumbered too, while titles linked to another note of
    // the same order keep their number. With note 456, a title "123-1" becomes "456-1".
    return QStringLiteral(
               "  UPDATE VELDA_FIN.TITULO_RECEBER T\n"
               "     SET NUMERO_TITULO = TO_CHAR(:nota) || SUBSTR(T.NUMERO_TITULO, VELDA.POS(T.NUMERO_TITULO, '-'))\n"
               "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
               "           FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
               "          WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
               "            AND (R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida OR R.SEQUENCIAL_NOTA_SAIDA IS NULL))%1;\n")
        .arg(condicaoAdiantamento);
}

// A list of integer keys for clausula_in: digits and commas only.
bool ListaDeInteiros(const QString& texto) {
    // An empty list passes on purpose: companies whose selection goes to CLAUSULA_IN leave
    // clausula_in empty. "12,345" passes as well, while "12,", "1,,2" and "-5" do not.
    static const QRegularExpression lista(QStringLiteral("^(\\d+(,\\d+)*)?$"));
    return lista.match(texto).hasMatch();
}

QString ChaveInteira(double valor) {
    // The cast to a 64-bit integer comes first because QString::number on a double uses six
    // significant digits: 1234567 would come out as "1.23457e+06", which ListaDeInteiros rejects.
    // With the cast it is "1234567".
    return QString::number(qlonglong(valor));
}

}  // namespace

// ---- Write-back and document statements ---------------------------------------------------------------

void TF_Nota_Faturada::CriaDocumentoSemValidade() {
    // One PL/SQL block carries the whole write-back of a note with the fixed series '1', so a
    // failing update leaves before the COMMIT and Oracle undoes what the block had changed. The
    // COMMIT also ends whatever transaction the session had open. NVL makes a title with no
    // advance mark count as a normal one. Storing :nota in the sequence table is what lets the
    // next proposal go on from it: after 501, 502 is offered.
    Q_Atualiza_Nota.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota\n"
                       "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
                       "  UPDATE VELDA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE\n"
                       "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n") +
        RenumeraTitulos(QStringLiteral("\n     AND NVL(T.TITULO_ADIANTAMENTO, 0) = 0")) +
        QStringLiteral("  UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota\n"
                       "   WHERE CODIGO_EMPRESA = :empresa;\n"
                       "  COMMIT;\n"
                       "END;"));
    // Differs from Q_Atualiza_Nota in taking series and species as parameters, renumbering advance
    // titles too and carrying the number into the current-account entries. The NVL to a blank is
    // needed because a comparison with NULL is not true in Oracle, so entries without a document
    // would be passed over; entries that already hold the number are not rewritten.
    Q_Atualiza_NotaC.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie,\n"
                       "         NOTA_SAIDA = :nota\n"
                       "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
                       "  UPDATE VELDA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE\n"
                       "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n") +
        RenumeraTitulos(QString()) +
        QStringLiteral("  UPDATE VELDA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = TO_CHAR(:nota)\n"
                       "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                       "     AND NVL(DOCUMENTO, ' ') <> TO_CHAR(:nota);\n"
                       "  UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota\n"
                       "   WHERE CODIGO_EMPRESA = :empresa;\n"
                       "  COMMIT;\n"
                       "END;"));
    // Renumbers the titles without touching the note, the order or the sequence. It binds :nota,
    // :sequencial_pedido and :sequencial_nota_saida, and commits by itself.
    Q_Atualiza_Titulo.SQL().SetText(QStringLiteral("BEGIN\n") + RenumeraTitulos(QString()) +
                                    QStringLiteral("  COMMIT;\nEND;"));

    // The rows come from key 0 of CLAUSULA_IN, narrowed to categories flagged for this document,
    // so a mixed selection prints just the flagged notes. The inner joins need a category and a
    // company, whereas a note without client, carrier or loading list still prints with those
    // boxes blank. Number 123 is shown as 00000123. The freight letters become 1 and 2 to agree
    // with the legend printed above that box. FONE_CLIENTE is a NULL column kept so that the
    // layout finds its field.
    Q_Doc.SQL().SetText(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, LPAD(TO_CHAR(N.NOTA_SAIDA), 8, '0') NOTA_SAIDA, N.SERIE,\n"
        "       N.DATA_EMISSAO, N.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,\n"
        "       E.RAZAO_SOCIAL NOME_EMPRESA, E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO ENDERECO_EMPRESA,\n"
        "       'CEP ' || E.CEP || ' - ' || E.CIDADE || ' - ' || E.UF CEP_EMPRESA,\n"
        "       'Fone ' || E.TELEFONE || '    Fax ' FONE_EMPRESA, 'Site ' || E.EMAIL SITE_EMPRESA,\n"
        "       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, C.CGC CGC_CLIENTE,\n"
        "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, ENT.ENDERECO ENDERECO_CLIENTE,\n"
        "       ENT.NUMERO NUMERO_CLIENTE, ENT.CEP CEP_CLIENTE, ENT.BAIRRO BAIRRO_CLIENTE,\n"
        "       ENT.CODIGO_CIDADE CIDADE_CLIENTE, NVL(ENT.UF, C.UF) UF_CLIENTE, NULL FONE_CLIENTE,\n"
        "       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, T.CGC CNPJ_TRANSPORTADORA,\n"
        "       TE.ENDERECO ENDERECO_TRANSPORTADORA, TE.CODIGO_CIDADE CIDADE_TRANSPORTADORA,\n"
        "       TE.UF UF_TRANSPORTADORA, TE.INSCRICAO_ESTADUAL INSCRICAO_TRANSPORTADORA,\n"
        "       DECODE(N.TIPO_FRETE, 'C', 1, 'F', 2, NULL) TIPO_FRETE, R.PLACA_VEICULO, R.UF_PLACA,\n"
        "       N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.PESO_BRUTO, N.PESO_LIQUIDO,\n"
        "       N.VALOR_TOTAL, N.TOTAL_PRODUTOS\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE TE ON TE.ID_ENTIDADE = T.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND CP.GERA_DOC_SEM_VALIDADE_FISCAL = 1\n"
        " ORDER BY N.NOTA_SAIDA"));
    // The OR in the join also brings in titles tied to the order alone, the same rule
    // RenumeraTitulos follows, so the titles printed are the ones that get renumbered. A billing
    // species marked 'O' shows the original due date and falls back to the current one when that
    // is null. The amount is converted at the issue date of the note: 100.00 with an index value
    // of 5 prints 500.00.
    Q_Tit.SQL().SetText(QStringLiteral(
        "SELECT T.NUMERO_TITULO NDUP,\n"
        "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO),\n"
        "              T.DATA_VENCIMENTO) DVENC,\n"
        "       T.VALOR * VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO) VDUP\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "    ON (R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "        OR (R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_NOTA_SAIDA IS NULL))\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
        " ORDER BY T.NUMERO_TITULO"));
    // The PESO column holds the quantity that is charged: the item's quantity for units 'm2' and
    // 'lt', its weight for other units. The total repeats the same DECODE, so both must change
    // together. Ten m2 at 25.00 give 250.00, while an item of another unit weighing 30 at 4.00
    // gives 120.00 whatever its quantity. The unit comparison is case-sensitive.
    Q_Item.SQL().SetText(QStringLiteral(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA UNIDADE,\n"
        "       DECODE(I.CODIGO_UNIDADE_MEDIDA, 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO) PESO,\n"
        "       I.VALOR_UNITARIO, I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA_ICMS,\n"
        "       DECODE(I.CODIGO_UNIDADE_MEDIDA, 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO "
        "TOTAL_ITEM\n"
        "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
        "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
        " ORDER BY I.ID_ITEM_SAIDA_PRODUTO"));

    // The report: one page per note.
    report::Report& r = ppReport_Doc;
    r.Title = QStringLiteral("Documento sem validade fiscal");
    r.SetDataPipeline(report::PipelineDe(Q_Doc));
    report::Band& d = r.Detail;
    d.Height = 150;
    d.NewPage = true;
    // Added without a picture: ppReport_DocBeforePrint finds this image by the name "ppImage1" and
    // fills it, so the name has to stay the same in both places.
    auto* logo = d.Add<report::Image>(QStringLiteral("ppImage1"), 0.0, 0.0, 30.0, 20.0);
    Q_UNUSED(logo);
    d.Add<report::DBText>(QStringLiteral("ppDBTextEmpresa"), QStringLiteral("NOME_EMPRESA"), 35, 0, 110, 5);
    d.Add<report::DBText>(QStringLiteral("ppDBTextEndereco"), QStringLiteral("ENDERECO_EMPRESA"), 35, 5, 110, 4);
    d.Add<report::DBText>(QStringLiteral("ppDBTextCep"), QStringLiteral("CEP_EMPRESA"), 35, 9, 110, 4);
    d.Add<report::DBText>(QStringLiteral("ppDBTextFone"), QStringLiteral("FONE_EMPRESA"), 35, 13, 110, 4);
    d.Add<report::DBText>(QStringLiteral("ppDBTextSite"), QStringLiteral("SITE_EMPRESA"), 35, 17, 110, 4);
    d.Add<report::Label>(QStringLiteral("ppLabelNo"), QStringLiteral("No."), 150, 0, 10, 5);
    d.Add<report::DBText>(QStringLiteral("ppDBTextNota"), QStringLiteral("NOTA_SAIDA"), 160, 0, 30, 5);
    d.Add<report::Label>(QStringLiteral("ppLabelSerie"), QStringLiteral("Série"), 150, 6, 10, 5);
    d.Add<report::DBText>(QStringLiteral("ppDBTextSerie"), QStringLiteral("SERIE"), 160, 6, 30, 5);
    d.Add<report::Label>(QStringLiteral("ppLabelDestinatario"), QStringLiteral("Destinatário"), 0, 24, 60, 5);
    // One captioned box of the page. The campo text serves as the Q_Doc column and as the suffix
    // of both component names, so it must match a column of that query, and a column listed twice
    // would give two components the same name.
    struct Campo {
        const char* rotulo;
        const char* campo;
        double left, top, width;
    };
    // The rows of boxes are 9 apart: 4 for the caption, 4 for the value and 1 of space. CEP, for
    // example, has its caption at top 38 and its value at 42, both at left 134. A new box must fit
    // between its neighbours, and the right edge of the page content is at 190.
    for (const Campo& c : {Campo{"Nome / Razão Social", "NOME_CLIENTE", 0, 29, 110},
                           Campo{"C N P J / C P F", "CGC_CLIENTE", 112, 29, 40},
                           Campo{"Data da emissão", "DATA_EMISSAO", 154, 29, 36},
                           Campo{"Endereço", "ENDERECO_CLIENTE", 0, 38, 90},
                           Campo{"Bairro / Distrito", "BAIRRO_CLIENTE", 92, 38, 40},
                           Campo{"CEP", "CEP_CLIENTE", 134, 38, 20},
                           Campo{"Data saída", "DATA_SAIDA", 154, 38, 36},
                           Campo{"Município", "CIDADE_CLIENTE", 0, 47, 70},
                           Campo{"Fone / Fax", "FONE_CLIENTE", 72, 47, 30},
                           Campo{"U. F.", "UF_CLIENTE", 104, 47, 10},
                           Campo{"Inscrição Estadual", "INSCRICAO_ESTADUAL_CLIENTE", 116, 47, 36},
                           Campo{"Hora da saída", "HORA_SAIDA", 154, 47, 36},
                           Campo{"Transportador / Volumes Transportados", "NOME_TRANSPORTADORA", 0, 60, 90},
                           Campo{"Frete por conta", "TIPO_FRETE", 92, 60, 20},
                           Campo{"Placa", "PLACA_VEICULO", 114, 60, 20},
                           Campo{"UF", "UF_PLACA", 136, 60, 10},
                           Campo{"C N P J / C P F", "CNPJ_TRANSPORTADORA", 148, 60, 42},
                           Campo{"Endereço", "ENDERECO_TRANSPORTADORA", 0, 69, 90},
                           Campo{"Município", "CIDADE_TRANSPORTADORA", 92, 69, 50},
                           Campo{"UF", "UF_TRANSPORTADORA", 144, 69, 10},
                           Campo{"Inscrição Estadual", "INSCRICAO_TRANSPORTADORA", 156, 69, 34},
                           Campo{"Quantidade", "QUANTIDADE_VOLUMES", 0, 78, 25},
                           Campo{"Espécie", "ESPECIE_VOLUMES", 27, 78, 30},
                           Campo{"Marca", "MARCA", 59, 78, 30},
                           Campo{"Peso Bruto", "PESO_BRUTO", 120, 78, 34},
                           Campo{"Peso Líquido", "PESO_LIQUIDO", 156, 78, 34}}) {
        // The captions hold accented letters and are therefore read as UTF-8, while column names
        // are plain ASCII and can go through QLatin1String.
        d.Add<report::Label>(QStringLiteral("ppLabel_") + QLatin1String(c.campo), QString::fromUtf8(c.rotulo), c.left,
                             c.top, c.width, 4);
        d.Add<report::DBText>(QStringLiteral("ppDBText_") + QLatin1String(c.campo), QLatin1String(c.campo), c.left,
                              c.top + 4, c.width, 4);
    }
    // A caption with no value under it, since Q_Doc supplies no column for it. It fills the gap
    // between Marca, which ends at 89, and Peso Bruto, which starts at 120.
    d.Add<report::Label>(QStringLiteral("ppLabelNumero"), QStringLiteral("Número"), 91, 78, 25, 4);
    // Legend for the codes that the DECODE on TIPO_FRETE yields, placed directly above the freight
    // box at left 92. Changing the codes in Q_Doc means changing these two captions.
    d.Add<report::Label>(QStringLiteral("ppLabelEmitente"), QStringLiteral("1 - Emitente"), 92, 57, 20, 3);
    d.Add<report::Label>(QStringLiteral("ppLabelDestinatario2"), QStringLiteral("2 - Destinatário"), 112, 57, 25, 3);
    d.Add<report::Label>(QStringLiteral("ppLabelTotalProdutos"), QStringLiteral("Valor Total de Produtos"), 120, 88, 40, 4);
    d.Add<report::DBText>(QStringLiteral("ppDBTextTotalProdutos"), QStringLiteral("TOTAL_PRODUTOS"), 160, 88, 30, 4);
    // Ties the two subreports to the note being printed. They have no link of their own to Q_Doc,
    // so without this step they would go on showing the titles and items of an earlier note. Both
    // queries name their parameter sequencial_nota, which lets one loop serve them, and each is
    // closed first so that Open runs it again with the new key.
    d.BeforePrint = [this](report::Band&) {
        const double nota = Q_Doc.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        for (data::Query* q : {&Q_Tit, &Q_Item}) {
            q->Close();
            q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(nota);
            q->Open();
        }
    };
    report::SubReport& fatura = d.AddSubReport(QStringLiteral("ppSubReportTit"));
    fatura.SetDataPipeline(report::PipelineDe(Q_Tit));
    fatura.Header.Height = 5;
    fatura.Header.Add<report::Label>(QStringLiteral("ppLabelFatura"), QStringLiteral("Fatura"), 0, 0, 40, 5);
    fatura.Detail.Height = 5;
    fatura.Detail.Add<report::DBText>(QStringLiteral("ppDBTextNDup"), QStringLiteral("NDUP"), 0, 0, 40, 5);
    fatura.Detail.Add<report::DBText>(QStringLiteral("ppDBTextDVenc"), QStringLiteral("DVENC"), 42, 0, 30, 5);
    auto* vdup = fatura.Detail.Add<report::DBText>(QStringLiteral("ppDBTextVDup"), QStringLiteral("VDUP"), 74, 0, 30, 5);
    vdup->DisplayFormat = QStringLiteral("###,###,##0.00");
    report::SubReport& itens = d.AddSubReport(QStringLiteral("ppSubReportItem"));
    itens.SetDataPipeline(report::PipelineDe(Q_Item));
    itens.Header.Height = 10;
    itens.Header.Add<report::Label>(QStringLiteral("ppLabelDados"), QStringLiteral("Dados do Produto"), 0, 0, 60, 5);
    // Running left edge of the item columns. The widths place them at 0, 20, 100, 120, 132 and 160
    // and end at 190, level with the boxes above, so widening one column pushes the later ones to
    // the right and past that edge.
    double esquerda = 0;
    // The widths are written as 20.0 rather than 20 because the tuples in the braced list must
    // share one type; an int among them would stop the list from compiling.
    for (const auto& [rotulo, campo, largura] :
         {std::tuple{"Cód. Prod.", "CODIGO_PRODUTO", 20.0}, std::tuple{"Descrição dos Produtos", "DESCRICAO", 80.0},
          std::tuple{"Peso", "PESO", 20.0}, std::tuple{"Unid.", "UNIDADE", 12.0},
          std::tuple{"Valor Unitário", "VALOR_UNITARIO", 28.0}, std::tuple{"Valor Total", "TOTAL_ITEM", 30.0}}) {
        // Caption and value take the same left edge and width, which keeps the headings over their
        // columns in the separate header and detail bands.
        itens.Header.Add<report::Label>(QStringLiteral("ppLabelItem_") + QLatin1String(campo), QString::fromUtf8(rotulo),
                                        esquerda, 5, largura, 5);
        auto* t = itens.Detail.Add<report::DBText>(QStringLiteral("ppDBTextItem_") + QLatin1String(campo),
                                                   QLatin1String(campo), esquerda, 0, largura, 5);
        // The names are C strings, so they are wrapped to compare their text; a bare == would
        // compare pointers.
        if (QLatin1String(campo) == QLatin1String("VALOR_UNITARIO") || QLatin1String(campo) == QLatin1String("TOTAL_ITEM"))
            t->DisplayFormat = QStringLiteral("###,###,##0.00");
        esquerda += largura;
    }
    itens.Detail.Height = 5;
    // The two hooks frame a print run: the first reads the selection again, the second marks the
    // printed notes. They capture this, so the form has to outlive the report.
    r.BeforePrint = [this](report::Report&) { ppReport_DocBeforePrint(); };
    r.AfterPrint = [this](report::Report&) { ppReport_DocAfterPrint(); };
}

void TF_Nota_Faturada::ppReport_DocBeforePrint() {
    // The report stays with the form between prints, so the query is reopened to pick up the notes
    // now in CLAUSULA_IN; an already open Q_Doc would still hold the rows of the earlier
    // selection.
    Q_Doc.Close();
    Q_Doc.Open();
    auto* logo = static_cast<report::Image*>(ppReport_Doc.Detail.Find(QStringLiteral("ppImage1")));
    // The logo is loaded once and reused for later prints. While the image is missing or hidden
    // the flag stays false, so a later run can still load it. The cast above does no type check,
    // which means the name must belong to an Image.
    if (!docLogoCarregado_ && logo && logo->Visible) {
        logo->Picture = LogotipoEmpresa();
        docLogoCarregado_ = true;
    }
}

void TF_Nota_Faturada::ppReport_DocAfterPrint() {
    // Marks as printed the notes that Q_Doc selects by the same two conditions; other notes in the
    // selection keep their status. The rows under key 0 must therefore still be there when the
    // report ends, so they cannot be cleared straight after the preview is started. Status 'I' is
    // also what SpeedButton1Click requires before it releases a note.
    auto Q = std::make_unique<data::Query>(&Data_Base(), "Q_DocImpresso");
    Q->SQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I'\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND SEQUENCIAL_CATEGORIA_PEDIDO IN (SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM VELDA_VEN.CATEGORIA_PEDIDO\n"
        "                                        WHERE GERA_DOC_SEM_VALIDADE_FISCAL = 1)"));
    Q->ExecSQL();
    Data_Base().CommitAtOnce();
}

// ---- Selection ----------------------------------------------------------------------------------------

// The selection rows stand on their own: a print that stops (a refused printer set-up, a declined
// question) keeps the last selection without leaving the session inside a transaction, and the print
// routines commit only their own write-backs.
static void MantemSelecao() {
    Data_Base().CommitAtOnce();
}

void TF_Nota_Faturada::SelecionaNota(double empresa, double nota) {
    // Adds to what is already there, so callers clear the target first. For a company that uses
    // the list, notes 101 and 102 give "101" and then "101,102"; for the others each note becomes
    // a row under key 0.
    if (EmpresaFrigOuSoap(empresa)) {
        InsereClausulaIn(0, nota);
    } else {
        clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + ChaveInteira(nota);
    }
}

// ---- "&Nota Fiscal" -----------------------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_notaClick(ui::Component&) {
    // The current row must itself be selected, not just some row: once the loop is over, company,
    // series and species are read from the row the cursor returns to.
    if (DBGrid1->SelectedRows.Count() == 0 || !DBGrid1->SelectedRows.CurrentRowSelected()) {
        ui::MessageDlg(kSelecioneNotas, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }

    // 2.
    std::vector<int> entrega;  // the notes handed to the electronic-note generator
    bool semValidade = false;
    bool algumaNota = false;
    // Both forms of the selection are emptied, since the company of each row decides which one is
    // filled and leftovers from an earlier print would be printed again.
    clausula_in.clear();
    LimpaClausulaIn(0);
    // The loop below moves the dataset cursor, so the grid is detached meanwhile and the user's
    // row is remembered.
    Q_Nota_Fiscal.DisableControls();
    const data::TBookmark atual = Q_Nota_Fiscal.GetBookmark();
    // Shared by the normal path, the declined question and the exception path. The cursor goes
    // back before the controls are enabled, so the grid reattaches on the row the user left.
    auto restaura = [this, &atual] {
        if (Q_Nota_Fiscal.BookmarkValid(atual)) Q_Nota_Fiscal.GotoBookmark(atual);
        Q_Nota_Fiscal.EnableControls();
    };

    // 3.
    try {
        for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
            Q_Nota_Fiscal.GotoBookmark(DBGrid1->SelectedRows.Items(i));
            const QString descricao = Q_Nota_Fiscal.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
            // The test is on the displayed status text, so these words must match what the list
            // query returns. A skipped note enters neither the selection nor the generator list.
            if (descricao == QLatin1String("Cancelada") || descricao == QLatin1String("Denegada")) continue;
            const double empresa = Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
            const double nota = Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
            const bool docSemValidade =
                Q_Nota_Fiscal.FieldByName(QStringLiteral("GERA_DOC_SEM_VALIDADE_FISCAL"))->AsInteger() == 1;
            SelecionaNota(empresa, nota);
            algumaNota = true;
            // With utiliza_nfe 1 and tipo_ambiente 2 the generator receives every note that gets
            // this far. With tipo_ambiente 1 the notes flagged as having no fiscal validity are
            // held back and set semValidade instead, which opens the preview later. With
            // utiliza_nfe 0 neither happens and the configured layout does the printing.
            if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && !docSemValidade)))
                entrega.push_back(int(nota));
            if (utiliza_nfe == 1 && tipo_ambiente == 1 && docSemValidade) semValidade = true;

            // 4. Order value against its titles.
            if (EmpresaFrigOuSoap(empresa) &&
                Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_PAIS"))->AsString() == QLatin1String("55") &&
                Q_Nota_Fiscal.FieldByName(QStringLiteral("OPERACAO_PEDIDO"))->AsString() != QLatin1String("B") &&
                Q_Nota_Fiscal.FieldByName(QStringLiteral("EXISTE_TITULO"))->AsInteger() != 0) {
                // EXISTE_TITULO is tested beforehand so that an order without titles is not
                // compared with a sum of nothing. Both queries take the same order key and are
                // reopened for each note.
                const double pedido = Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
                for (data::Query* q : {&Q_ConferePedido, &Q_ConfereTitulo}) {
                    q->Close();
                    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
                    q->Open();
                }
                const double valorPedido = Q_ConferePedido.FieldByName(QStringLiteral("VALOR_1"))->AsFloat();
                const double valorTitulos = Q_ConfereTitulo.FieldByName(QStringLiteral("VALOR_1"))->AsFloat();
                // A non-zero result counts as a divergence: an order of 1500.00 against titles of
                // 1450.00 stops here and shows both amounts, while equal values pass without a
                // question.
                if (ComparaDecimais(2, valorPedido, valorTitulos) != 0) {
                    auto* mensagem = new TF_Faturamento_Mensagem(this);
                    // The deleter calls Free, so the dialog is released on the early return and on
                    // an exception as well as at the end of the block.
                    std::unique_ptr<TF_Faturamento_Mensagem, void (*)(TF_Faturamento_Mensagem*)> guarda(
                        mensagem, [](TF_Faturamento_Mensagem* f) { f->Free(); });
                    mensagem->Create();
                    const QString mascara = QStringLiteral("###,###,##0.00");
                    mensagem->BitBtn3->SetVisible(true);
                    mensagem->BitBtn2->SetLeft(320);
                    mensagem->BitBtn2->SetFontColor(ui::clRed);
                    mensagem->Label1->SetCaption(QStringLiteral("O Valor do Pedido ") + ChaveInteira(pedido) +
                                                 QStringLiteral(" (R$ ") + rtl::FormatFloat(mascara, valorPedido) +
                                                 QStringLiteral(") não confere "));
                    mensagem->Label2->SetCaption(QStringLiteral("com o valor do Título (R$ ") +
                                                 rtl::FormatFloat(mascara, valorTitulos) +
                                                 QStringLiteral(")! Deseja continuar?"));
                    // With this parameter set to 1 the question turns into a plain notice: "Deseja
                    // continuar?" is dropped, BitBtn3 is hidden and BitBtn2 becomes the exit
                    // button, moved from 320 to 240. The outcome is still read from confirma
                    // alone.
                    if (Q_Parametros.Active() &&
                        Q_Parametros.FieldByName(QStringLiteral("TRAVAR_FAT_VALOR_DIVERGENTE"))->AsInteger() == 1) {
                        mensagem->Label2->SetCaption(QStringLiteral("com o valor do Título (R$ ") +
                                                     rtl::FormatFloat(mascara, valorTitulos) + QStringLiteral(")!"));
                        mensagem->BitBtn3->SetVisible(false);
                        mensagem->BitBtn2->SetCaption(QStringLiteral("&Sair"));
                        mensagem->BitBtn2->SetLeft(240);
                        mensagem->BitBtn2->SetFontColor(ui::clBlack);
                    }
                    mensagem->ShowModal();
                    // Declining ends the whole print, not just this note. Nothing has been printed
                    // or numbered yet, because that starts after the loop, and the notes gathered
                    // so far stay in the selection.
                    if (!mensagem->confirma) {
                        restaura();
                        MantemSelecao();
                        return;
                    }
                }
            }
        }
    } catch (...) {
        // Without this the grid would stay detached from its dataset after an error in the loop.
        restaura();
        throw;
    }
    // 4.
    restaura();
    MantemSelecao();

    // Nothing left to print once the cancelled and denied notes are skipped.
    if (!algumaNota) {
        ui::MessageDlg(kSelecioneNotas, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // The generator takes at most 200 notes at a time.
    if (int(entrega.size()) > TF_NFe::MaximoNotas) {
        // The limit counts the notes bound for the generator, so a print with utiliza_nfe 0 is not
        // restricted. The figure in the message is typed by hand and has to follow
        // TF_NFe::MaximoNotas.
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Selecione no máximo 200 notas por vez!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (!ListaDeInteiros(clausula_in)) return;  // built from integer keys only

    // 5.
    auto* numero = new TF_Numero_Nota(this);
    std::unique_ptr<TF_Numero_Nota, void (*)(TF_Numero_Nota*)> guardaNumero(numero,
                                                                            [](TF_Numero_Nota* f) { f->Free(); });
    numero->Create();
    // Numbers are drawn for the company chosen in the invoicing form when that form exists,
    // otherwise for the current company. The numbering rule below, in contrast, follows the
    // company of the current row.
    const double empresaFaturamento = F_Faturamento
                                          ? F_Faturamento->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                                          : double(EmpresaAtual());
    const bool frig = EmpresaFrigOuSoap(Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // Decides three things further down: where the proposed number comes from, whether a changed
    // number is questioned, and whether the configured layout prints. With utiliza_nfe 1 and
    // tipo_ambiente 2 it is true, so both the generator and the layout run.
    const bool numeracaoPropria = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
    const QString serie = Q_Nota_Fiscal.FieldByName(QStringLiteral("SERIE_CATEGORIA"))->AsString();
    const QString especie = Q_Nota_Fiscal.FieldByName(QStringLiteral("ESPECIE_CATEGORIA"))->AsString();
    if (controla_formulario > 0) {
        // The proposal locks and writes nothing: the layouts' write-back assigns the numbers.
        auto Q = std::make_unique<data::Query>(&Data_Base(), "Q_ProximaNota");
        if (numeracaoPropria && !frig) {
            // NVL covers a company that has no sequence row yet: it starts at 1. With 1200 stored,
            // 1201 is proposed.
            Q->SQL().SetText(QStringLiteral("SELECT NVL(MAX(SEQUENCIA_NOTA), 0) + 1 NUMERO\n"
                                            "  FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :empresa"));
        } else if (numeracaoPropria) {
            // Here the numbers run separately per company, series and species and are taken from
            // the notes themselves, so a new series starts at 1.
            Q->SQL().SetText(QStringLiteral(
                "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 NUMERO FROM VELDA_MAT.NOTA_SAIDA\n"
                " WHERE CODIGO_EMPRESA = :empresa AND SERIE = :serie AND ESPECIE = :especie"));
            Q->ParamByName(QStringLiteral("serie"))->SetAsString(serie);
            Q->ParamByName(QStringLiteral("especie"))->SetAsString(especie);
        } else {
            Q->SQL().SetText(
                QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(:empresa, 'NS') NUMERO FROM DUAL"));
        }
        Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresaFaturamento);
        Q->Open();
        // Stored before the dialog opens and compared afterwards with the number that comes back
        // as text in v_aux.
        v_numero_aux = Q->FieldByName(QStringLiteral("NUMERO"))->AsFloat();

        numero->ShowModal();
        if (!rtl::TryStrToFloat(v_aux, numero_nota_inicial)) {
            ui::MessageDlg(QStringLiteral("Número Inválido!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            return;
        }
        if (numeracaoPropria) {
            // Keeping the proposed number skips the question; with 1201 proposed, 1300 has to be
            // confirmed. The comparison stands first so that the message box opens just for a
            // changed number.
            if (numero_nota_inicial != v_numero_aux &&
                ui::MessageDlg(QStringLiteral("A última Nota de Saída impressa foi a ") + rtl::FloatToStr(v_numero_aux) +
                                   QStringLiteral("\r\nConfirma a Impressão da Nota de número: ") + v_aux +
                                   QStringLiteral("?"),
                               ui::mtInformation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
                return;
            if (frig) {
                // The proposal was the highest number plus one under the same company, series and
                // species, so it was free when it was read. This catches a lower number that was
                // typed in, or one taken while the dialog was open.
                auto E = std::make_unique<data::Query>(&Data_Base(), "Q_NotaExistente");
                E->SQL().SetText(QStringLiteral(
                    "SELECT COUNT(*) QUANTIDADE FROM VELDA_MAT.NOTA_SAIDA\n"
                    " WHERE NOTA_SAIDA = :nota AND CODIGO_EMPRESA = :empresa AND SERIE = :serie AND ESPECIE = :especie"));
                E->ParamByName(QStringLiteral("nota"))->SetAsFloat(numero_nota_inicial);
                E->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresaFaturamento);
                E->ParamByName(QStringLiteral("serie"))->SetAsString(serie);
                E->ParamByName(QStringLiteral("especie"))->SetAsString(especie);
                E->Open();
                if (E->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0) {
                    ui::MessageDlg(QStringLiteral(" Já existe uma Nota impressa com este mesmo número!"), ui::mtError,
                                   ui::MsgDlgButtons{ui::mbOK});
                    return;
                }
            }
        }
    }

    // 6. - 8.
    if (controla_formulario == 0 || (controla_formulario > 0 && numero->ok)) {
        if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
            if (!entrega.empty()) {
                // CriaNFe, when set, supplies the generator form in place of the default one.
                // Either way the guard frees it here, so the factory must hand over a form that
                // nobody else frees.
                auto* nfe = CriaNFe ? CriaNFe(this) : new TF_NFe(this);
                std::unique_ptr<TF_NFe, void (*)(TF_NFe*)> guarda(nfe, [](TF_NFe* f) { f->Free(); });
                nfe->ShowForm();
                // Without form control no starting number was asked for, and -1 is passed in its
                // place.
                nfe->gerarNFe(entrega, int(entrega.size()), QStringLiteral("F"),
                              controla_formulario > 0 ? numero_nota_inicial : -1, 1);
            }
            // One preview covers all the flagged notes, because ppReport_Doc reads them from the
            // selection and not from a list passed here.
            if (semValidade) {
                std::unique_ptr<TF_Preview> preview(new TF_Preview(&ui::Application::Instance()));
                preview->Execute(&ppReport_Doc);
            }
        }
        if (numeracaoPropria)
            ImprimeConfigurada<TImpressaoNotaFaturada>(LeConfiguracao(QStringLiteral("imprime_nota_saida")).toString(),
                                                       QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!"),
                                                       &F_Nota_Faturada);
    }

    // 9.
    guardaNumero.reset();
    Ativa_Query(RomaneioSelecionado());
}

// ---- "&Duplicata" -------------------------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_duplicataClick(ui::Component&) {
    // Unlike the note print, this does not ask for the current row to be selected, since nothing
    // is read from that row after the loop.
    if (DBGrid1->SelectedRows.Count() == 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    LimpaClausulaIn(1);
    LimpaClausulaIn(0);
    clausula_in.clear();
    Q_Nota_Fiscal.DisableControls();
    const data::TBookmark atual = Q_Nota_Fiscal.GetBookmark();
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_Nota_Fiscal.GotoBookmark(DBGrid1->SelectedRows.Items(i));
        const double nota = Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        // Every marked note goes under key 1 whatever its company, and SelecionaNota then adds it
        // to key 0 or to clausula_in. Cancelled and denied notes are not skipped here.
        InsereClausulaIn(1, nota);
        SelecionaNota(Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), nota);
    }
    if (Q_Nota_Fiscal.BookmarkValid(atual)) Q_Nota_Fiscal.GotoBookmark(atual);
    Q_Nota_Fiscal.EnableControls();
    MantemSelecao();
    // Reset for each run so that a value left by an earlier print does not carry over into this
    // one.
    VerificouCondEspeciais = false;
    ImprimeConfigurada<TImpressaoNotaFaturada>(LeConfiguracao(QStringLiteral("imprime_duplicata")).toString(),
                                               QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"),
                                               &F_Nota_Faturada);
}

// ---- "Liberar Notas" ----------------------------------------------------------------------------------

void TF_Nota_Faturada::SpeedButton1Click(ui::Component&) {
    if (DBGrid1->SelectedRows.Count() == 0 || !DBGrid1->SelectedRows.CurrentRowSelected()) {
        ui::MessageDlg(kSelecioneNotas, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    LimpaClausulaIn(0);
    // The rows go to CLAUSULA_IN for every company, bypassing SelecionaNota, because the update
    // below reads its notes from key 0 of that table.
    for (double nota : NotasSelecionadas()) InsereClausulaIn(0, nota);
    MantemSelecao();
    if (ui::MessageDlg(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "),
                       ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Only printed notes go back to "G", raised by 1000 (the mark of a note awaiting a new number), in
    // one transaction with the selection.
    data::Database& db = Data_Base();
    // StartTransaction is called just when none is open; the Commit below then ends whichever
    // transaction is active.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        auto Q = std::make_unique<data::Query>(&db, "Q_LiberaNotas");
        // Printed note 1201 becomes 2201 with status 'G'. The status test also keeps a second
        // click from adding another 1000, as the note is no longer 'I' by then.
        Q->SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G'\n"
            " WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
            "   AND SITUACAO = 'I'"));
        Q->ExecSQL();
        db.Commit();
    } catch (...) {
        // The rollback comes before the rethrow so that the session is not left inside the
        // transaction while the error is reported.
        db.Rollback();
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processo concluído com sucesso!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    Ativa_Query(RomaneioSelecionado());
}
