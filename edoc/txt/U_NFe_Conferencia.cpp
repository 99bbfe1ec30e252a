// The conference print of TF_NFe: a DANFE-like A4 preview of the NF-e rows of the notes just handled
// (selection key 2), one page group per NF-e with its invoice rows and items, for checking before
// transmission.

#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "edoc/txt/U_NFe.h"
#include "platform/report/Report.h"

namespace {

// Caption above, value below, in one box.
void Campo(report::Band& banda, const QString& nome, const QString& rotulo, const QString& campo, double x, double y,
           double largura, bool numero = false) {
    // Caption and value stack to a box 7 high: the caption takes 3 from y, the value 4 from y + 3.
    // Callers that advance y by 8 therefore keep a gap of 1 between rows. Both components take
    // their name from nome, with the prefix lbl or db.
    auto* l = banda.Add<report::Label>(QStringLiteral("lbl") + nome, rotulo, x, y, largura, 3);
    l->Font.setPointSize(5);
    auto* t = banda.Add<report::DBText>(QStringLiteral("db") + nome, campo, x, y + 3, largura, 4);
    t->Font.setPointSize(7);
    if (numero) {
        t->Alignment = report::TAlignment::Right;
        t->DisplayFormat = QStringLiteral("#,##0.00");
    }
}

}  // namespace

// Builds the queries' SQL and the whole report layout once, without opening anything. It has to
// run before imprimeConferencia, which uses Relatorio without a null check. Data reach the page
// through three handlers set here: the report reopens the NF-e query, the group header loads the
// invoice rows of the current NF-e, and the detail band loads its items.
void TF_NFe::montaRelatorio() {
    // The CASE and DECODE columns translate stored codes into those of the printed legends:
    // TIPO_DOCUMENTO 0 prints 2 (entrada) and anything else 1 (saída); MODALIDADE_FRETE 0 prints
    // 1, 1 prints 2, and other values give NULL, so the box stays blank. HORA_SAIDA is the
    // database clock when the query runs, not a time stored with the note. The filter goes by
    // ID_NOTA, while grouping and the dependent queries go by ID_NOTA_FISCAL. The ORDER BY keeps
    // the rows of one NF-e together, which the group break needs.
    Q_Relatorio.SQL().SetText(QStringLiteral(
        "SELECT V.*, CASE WHEN V.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END AS TIPO_NOTA,\n"
        "  LPAD(TO_CHAR(V.ID_NOTA_FISCAL), 8, '0') AS NOTA_SAIDA,\n"
        "  'FONE: ' || V.FONE_EMIT AS FONE_EMITENTE,\n"
        "  VELDA.FORMATA_CNPJ(V.CNPJ_EMIT) AS CNPJ_EMITENTE,\n"
        "  VELDA.FORMATA_CNPJ(V.CPF_CNPJ_TRANS) AS CPF_CNPJ_TRANSPORTADORA,\n"
        "  VELDA.FORMATA_CNPJ(V.CNPJ_CPF_DEST) AS CNPJ_CPF_DESTINATARIO,\n"
        "  V.CEP_EMIT || ' ' || V.MUNICIPIO_EMIT || ' ' || V.UF_EMIT AS ENDERECO_MUNICIPIO,\n"
        "  V.LOGRADOURO_EMIT || ' ' || V.NUMERO_EMIT || ' ' || ' ' || V.BAIRRO_EMIT AS ENDERECO_REMETENTE,\n"
        "  V.LOGRADOURO_DEST || ',' || V.NUMERO_DEST AS ENDERECO_DESTINATARIO,\n"
        "  TO_CHAR(SYSDATE, 'HH24:MI') AS HORA_SAIDA,\n"
        "  DECODE(V.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 2, 'OUTROS') AS DESCRICAO_FATURAMENTO,\n"
        "  TO_DATE(V.DATA_EMISSAO, 'YYYY-MM-DD') AS DATA_EMISSAO_NOTA,\n"
        "  TO_DATE(V.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') AS DATA_SAIDA_ENTRADA_NOTA,\n"
        "  DECODE(V.MODALIDADE_FRETE, 0, 1, 1, 2) AS MODALIDADE_FRETES\n"
        "FROM VELDA_NFE.VW_NFE2 V\n"
        "WHERE V.ID_NOTA IN (SELECT C.NUMERO FROM VELDA.CLAUSULA_IN C WHERE C.CHAVE = 2)\n"
        "ORDER BY V.ID_NOTA_FISCAL"));
    // VALOR_UNITARIO is text with a decimal point, so "12.50" becomes "12,50" before TO_NUMBER.
    // Without a format mask TO_NUMBER follows the session's NLS settings, so this relies on a
    // session whose decimal character is the comma. The numeric alias is what lets the unit price
    // column use a number format.
    Q_RelatorioItens.SQL().SetText(QStringLiteral(
        "SELECT I.*, TO_NUMBER(REPLACE(I.VALOR_UNITARIO, '.', ',')) AS VALOR_UNITARIO_NUMERICO "
        "FROM VELDA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :nota"));
    // DVENC is text as YYYY-MM-DD; the conversion gives the report a real date to show. A null due
    // date stays null.
    Q_RelatorioFatura.SQL().SetText(QStringLiteral(
        "SELECT F.*, TO_DATE(F.DVENC, 'YYYY-MM-DD') AS DATA_VENCIMENTO FROM VELDA_NFE.VW_FATURA2 F "
        "WHERE F.ID_NOTA_FISCAL = :nota"));

    // The pipelines and handlers refer to this form's query members. Relatorio is declared after
    // them in the class, so it is destroyed first and never outlives the data it points to.
    Relatorio = std::make_unique<report::Report>(QStringLiteral("Relatorio"));
    report::Report& r = *Relatorio;
    r.Title = QStringLiteral("Conferência NF-e");
    r.Page.LeftMargin = r.Page.TopMargin = r.Page.RightMargin = r.Page.BottomMargin = 6.35;
    r.SetDataPipeline(report::PipelineDe(Q_Relatorio));
    // Reads the selection again when printing starts, so the pages follow the rows of that moment
    // and start from the first one.
    r.BeforePrint = [this](report::Report&) {
        Q_Relatorio.Close();
        Q_Relatorio.Open();
    };

    report::Band& ph = r.PageHeader;
    ph.Height = 24;
    auto* logo = ph.Add<report::Image>(QStringLiteral("ppImage2"), 0.0, 0.0, 30.0, 20.0);
    // Tag 0 means the logo has not been tried yet. imprimeConferencia looks this image up by its
    // name and sets Tag to 1, so the name and the starting value must match what it expects.
    logo->Tag = 0;
    for (const auto& [nome, campo, y] : {std::tuple{"FANTASIA_EMIT", "FANTASIA_EMIT", 0.0},
                                        std::tuple{"ENDERECO_REMETENTE", "ENDERECO_REMETENTE", 5.0},
                                        std::tuple{"MUNICIPIO_EMIT", "MUNICIPIO_EMIT", 10.0},
                                        std::tuple{"FONE_EMITENTE", "FONE_EMITENTE", 15.0}}) {
        auto* t = ph.Add<report::DBText>(QStringLiteral("db") + QLatin1String(nome), QString::fromLatin1(campo), 32.0, y,
                                         100.0, 5.0);
        t->Alignment = report::TAlignment::Center;
    }
    ph.Add<report::Label>(QStringLiteral("lblNumero"), QStringLiteral("No."), 140.0, 0.0, 10.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbNUMERO_DOCUMENTO"), QStringLiteral("NUMERO_DOCUMENTO"), 150.0, 0.0, 40.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblSerie"), QStringLiteral("Série:"), 140.0, 5.0, 10.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbSERIE"), QStringLiteral("SERIE"), 150.0, 5.0, 20.0, 5.0);
    // Legend for the TIPO_NOTA digit printed to its right; the numbers must agree with the CASE in
    // the main query.
    ph.Add<report::Label>(QStringLiteral("lblSaida"), QStringLiteral("Saída: 1"), 140.0, 10.0, 25.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblEntrada"), QStringLiteral("Entrada: 2"), 140.0, 15.0, 25.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbTIPO_NOTA"), QStringLiteral("TIPO_NOTA"), 170.0, 12.0, 10.0, 5.0);

    // A new group starts when ID_NOTA_FISCAL changes from one row to the next, so rows of the same
    // NF-e must arrive next to each other.
    report::Group& g = r.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_NOTA_FISCAL"));
    g.Header = std::make_unique<report::Band>(report::TBandKind::GroupHeader, QStringLiteral("ppGroupHeaderBand2"));
    g.Footer = std::make_unique<report::Band>(report::TBandKind::GroupFooter, QStringLiteral("ppGroupFooterBand1"));
    report::Band& gh = *g.Header;
    // Starts each NF-e on its own page, so the addressee, tax and transport boxes never follow
    // another note's items.
    gh.NewPage = true;
    // The fixed boxes below end at 89: the last row starts at y = 82 and is 7 high. Rows added to
    // the header use up the remaining 23, so check this height with them.
    gh.Height = 112;
    gh.Add<report::Label>(QStringLiteral("lblDestinatario"), QStringLiteral("Destinatário/Remetente"), 0.0, 0.0, 80.0, 4.0);
    // Running top of the current row. The steps below are written by hand, so a change to one
    // moves everything after it in this band.
    double y = 4;
    Campo(gh, QStringLiteral("NOME_DEST"), QStringLiteral("NOME/RAZÂO SOCIAL"), QStringLiteral("NOME_DEST"), 0, y, 100);
    Campo(gh, QStringLiteral("CNPJ_CPF_DESTINATARIO"), QStringLiteral("CNPJ/CPF"), QStringLiteral("CNPJ_CPF_DESTINATARIO"), 102, y, 40);
    Campo(gh, QStringLiteral("INSCRICAO_ESTADUAL_DEST"), QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("INSCRICAO_ESTADUAL_DEST"), 144, y, 30);
    y += 8;
    Campo(gh, QStringLiteral("IEST"), QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO"), QStringLiteral("IEST"), 0, y, 60);
    Campo(gh, QStringLiteral("DATA_EMISSAO_NOTA"), QStringLiteral("DATA DA EMISSÂO"), QStringLiteral("DATA_EMISSAO_NOTA"), 62, y, 30);
    Campo(gh, QStringLiteral("DATA_SAIDA_ENTRADA_NOTA"), QStringLiteral("DATA DE SAÍDA/ENTRADA"), QStringLiteral("DATA_SAIDA_ENTRADA_NOTA"), 94, y, 30);
    Campo(gh, QStringLiteral("HORA_SAIDA"), QStringLiteral("HORA DE SAÍDA"), QStringLiteral("HORA_SAIDA"), 126, y, 20);
    y += 8;
    Campo(gh, QStringLiteral("ENDERECO_DESTINATARIO"), QStringLiteral("ENDEREÇO"), QStringLiteral("ENDERECO_DESTINATARIO"), 0, y, 80);
    Campo(gh, QStringLiteral("BAIRRO_DEST"), QStringLiteral("BAIRRO/ DISTRITO"), QStringLiteral("BAIRRO_DEST"), 82, y, 40);
    Campo(gh, QStringLiteral("CEP_DEST"), QStringLiteral("CEP"), QStringLiteral("CEP_DEST"), 124, y, 20);
    y += 8;
    Campo(gh, QStringLiteral("MUNICIPIO_DEST"), QStringLiteral("MINICIPIO"), QStringLiteral("MUNICIPIO_DEST"), 0, y, 60);
    Campo(gh, QStringLiteral("TELEFONE_DEST"), QStringLiteral("FONE/FAX"), QStringLiteral("TELEFONE_DEST"), 62, y, 30);
    Campo(gh, QStringLiteral("UF_DEST"), QStringLiteral("UF"), QStringLiteral("UF_DEST"), 94, y, 10);
    // Has no caption, so it is placed at y + 3 to line up with the values of the boxes beside it.
    gh.Add<report::DBText>(QStringLiteral("dbDESCRICAO_FATURAMENTO"), QStringLiteral("DESCRICAO_FATURAMENTO"), 106.0, y + 3, 50.0, 4.0);
    y += 10;
    gh.Add<report::Label>(QStringLiteral("lblCalculo"), QStringLiteral("Cálculo do Imposto"), 0.0, y, 80.0, 4.0);
    y += 4;
    const std::tuple<const char*, const char*> impostos[] = {
        {"BASE DE CALCULO ICMS", "BASE_CALCULO_ICMS"}, {"VALOR DO ICMS", "VALOR_ICMS"},
        {"BASE DE CALCULO DE ICMS SUBSTITUIÇÂO", "BASE_CALCULO_ICMS_ST"}, {"VALOR DO ICMS SUBSTITUIÇÂO", "VALOR_ICMS_ST"},
        {"VALOR TOTAL DOS PRODUTOS", "TOTAL_PRODUTOS"}, {"VALOR DO FRETE", "VALOR_FRETE"},
        {"VALOR DO SEGURO", "VALOR_SEGURO"}, {"DESCONTO", "VALOR_DESCONTO"},
        {"OUTRAS DESPESAS ACESSORIAS", "DESPESAS_ACESSORIAS"}, {"VALOR IPI", "VALOR_IPI"},
        {"VALOR TOTAL DA NOTA", "VALOR_TOTAL"}};
    // Fills a grid of six columns, 33 apart with boxes 32 wide. The entry with k = 6 starts the
    // second row at x = 0, y + 8; the last, k = 10, lands at x = 132, y + 8.
    int k = 0;
    for (const auto& [rotulo, campo] : impostos) {
        Campo(gh, QString::fromLatin1(campo), QString::fromUtf8(rotulo), QString::fromLatin1(campo), (k % 6) * 33.0,
              y + (k / 6) * 8.0, 32, true);
        ++k;
    }
    // Two rows of tax boxes end at y + 15, so 18 leaves 3 before the next heading. One more entry
    // still fits in the second row; a thirteenth would open a third row at y + 16 and run into
    // that heading.
    y += 18;
    gh.Add<report::Label>(QStringLiteral("lblTransportador"), QStringLiteral("Transportador / Volumes Transportados"), 0.0, y, 80.0, 4.0);
    y += 4;
    Campo(gh, QStringLiteral("XNOME_TRANS"), QStringLiteral("RAZÂO SOCIAL"), QStringLiteral("XNOME_TRANS"), 0, y, 70);
    gh.Add<report::Label>(QStringLiteral("lblFretePorConta"), QStringLiteral("FRETE POR CONTA"), 72.0, y, 25.0, 3.0);
    // These two captions explain the digit in MODALIDADE_FRETES, which the query has already
    // shifted from 0/1 to 1/2.
    gh.Add<report::Label>(QStringLiteral("lblEmitente"), QStringLiteral("1-Emitente"), 72.0, y + 3, 15.0, 3.0);
    gh.Add<report::Label>(QStringLiteral("lblDestinatario2"), QStringLiteral("2-Destinatario"), 72.0, y + 6, 20.0, 3.0);
    gh.Add<report::DBText>(QStringLiteral("dbMODALIDADE_FRETES"), QStringLiteral("MODALIDADE_FRETES"), 93.0, y + 3, 5.0, 4.0);
    gh.Add<report::Label>(QStringLiteral("lblCodigoANTT"), QStringLiteral("CODIGO ANTT"), 100.0, y, 25.0, 3.0);
    Campo(gh, QStringLiteral("PLACA"), QStringLiteral("PLACA DO VEICULO"), QStringLiteral("PLACA"), 127, y, 25);
    Campo(gh, QStringLiteral("UF_PLACA"), QStringLiteral("UF"), QStringLiteral("UF_PLACA"), 154, y, 10);
    Campo(gh, QStringLiteral("CPF_CNPJ_TRANSPORTADORA"), QStringLiteral("CNPJ / CPF"), QStringLiteral("CPF_CNPJ_TRANSPORTADORA"), 166, y, 30);
    y += 10;
    Campo(gh, QStringLiteral("XENDER_TRANS"), QStringLiteral("ENDEREÇO"), QStringLiteral("XENDER_TRANS"), 0, y, 70);
    Campo(gh, QStringLiteral("XMUN_TRANS"), QStringLiteral("ENDEREÇO"), QStringLiteral("XMUN_TRANS"), 72, y, 50);
    Campo(gh, QStringLiteral("UF"), QStringLiteral("UF"), QStringLiteral("UF"), 124, y, 10);
    Campo(gh, QStringLiteral("IE_TRANS"), QStringLiteral("INSCRIÇÂO ESTADUAL"), QStringLiteral("IE_TRANS"), 136, y, 40);
    y += 8;
    Campo(gh, QStringLiteral("QUANTIDADE_VOLUMES"), QStringLiteral("QUANTIDADE"), QStringLiteral("QUANTIDADE_VOLUMES"), 0, y, 25);
    Campo(gh, QStringLiteral("ESPECIE_VOLUMES"), QStringLiteral("ESPECIE"), QStringLiteral("ESPECIE_VOLUMES"), 27, y, 30);
    Campo(gh, QStringLiteral("MARCA"), QStringLiteral("MARCA"), QStringLiteral("MARCA"), 59, y, 30);
    Campo(gh, QStringLiteral("NUMERACAO"), QStringLiteral("NUMERAÇÂO"), QStringLiteral("NUMERO_DOCUMENTO"), 91, y, 25);
    Campo(gh, QStringLiteral("PESO_BRUTO"), QStringLiteral("PESO BRUTO"), QStringLiteral("PESO_BRUTO"), 118, y, 30);
    Campo(gh, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("PESO LIQUIDO"), QStringLiteral("PESO_LIQUIDO"), 150, y, 30);
    // Runs before the header band prints, while Q_Relatorio stands on the NF-e being printed. The
    // query is closed and reopened with the new id; otherwise the subreport would repeat the
    // previous note's invoice rows. Passing the id as a double is exact for whole numbers up to
    // 2^53.
    gh.BeforePrint = [this](report::Band&) {
        Q_RelatorioFatura.Close();
        Q_RelatorioFatura.ParamByName(QStringLiteral("nota"))->SetAsFloat(Q_Relatorio.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        Q_RelatorioFatura.Open();
    };
    report::SubReport& fatura = gh.AddSubReport(QStringLiteral("ppSubReport1"));
    fatura.SetDataPipeline(report::PipelineDe(Q_RelatorioFatura));
    fatura.Header.Height = 8;
    fatura.Header.Add<report::Label>(QStringLiteral("lblFatura"), QStringLiteral("Fatura"), 0.0, 0.0, 30.0, 4.0);
    fatura.Header.Add<report::Label>(QStringLiteral("lblNDUP"), QStringLiteral("Fatura"), 0.0, 4.0, 30.0, 4.0);
    fatura.Header.Add<report::Label>(QStringLiteral("lblVencimento"), QStringLiteral("Data Vencimento"), 32.0, 4.0, 30.0, 4.0);
    fatura.Header.Add<report::Label>(QStringLiteral("lblValor"), QStringLiteral("Valor"), 64.0, 4.0, 30.0, 4.0);
    fatura.Detail.Height = 4;
    fatura.Detail.Add<report::DBText>(QStringLiteral("dbNDUP"), QStringLiteral("NDUP"), 0.0, 0.0, 30.0, 4.0);
    fatura.Detail.Add<report::DBText>(QStringLiteral("dbDATA_VENCIMENTO"), QStringLiteral("DATA_VENCIMENTO"), 32.0, 0.0, 30.0, 4.0);
    auto* vdup = fatura.Detail.Add<report::DBText>(QStringLiteral("dbVDUP"), QStringLiteral("VDUP"), 64.0, 0.0, 30.0, 4.0);
    vdup->Alignment = report::TAlignment::Right;
    vdup->DisplayFormat = QStringLiteral("#,##0.00");

    // Detail: the NF-e's items.
    r.Detail.Height = 1;
    // The detail band prints once per row of Q_Relatorio, and its only content is the item list,
    // loaded here for that row. The view must therefore give one row per ID_NOTA_FISCAL, or the
    // same items would print again under the same header.
    r.Detail.BeforePrint = [this](report::Band&) {
        Q_RelatorioItens.Close();
        Q_RelatorioItens.ParamByName(QStringLiteral("nota"))->SetAsFloat(Q_Relatorio.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        Q_RelatorioItens.Open();
    };
    report::SubReport& itens = r.Detail.AddSubReport(QStringLiteral("ppSubReport2"));
    itens.SetDataPipeline(report::PipelineDe(Q_RelatorioItens));
    // Three lines of 4: the section title at 0, "Aliq." at 4 and the column captions at 8.
    itens.Header.Height = 12;
    itens.Header.Add<report::Label>(QStringLiteral("lblProdutos"), QStringLiteral("Dados do Produto/Serviço"), 0.0, 0.0, 80.0, 4.0);
    // Each entry holds caption, field, left edge, width, numeric flag and display format. Every
    // column starts 1 after the previous one ends, for example 15 + 45 = 60 and then 61; the last
    // ends at 191. Widening one means shifting all those to its right. The format is used only
    // when the flag is true.
    const std::tuple<const char*, const char*, double, double, bool, const char*> colunas[] = {
        {"Cod. Prod.", "CODIGO_PRODUTO", 0, 14, false, ""},
        {"Descriçao do Produto/Serviço", "DESCRICAO", 15, 45, false, ""},
        {"NCM/SH", "NCM", 61, 13, false, ""},
        {"CST", "CST_ICMS", 75, 7, false, ""},
        {"CFOP", "CFOP", 83, 8, false, ""},
        {"Unid.", "UNIDADE_MEDIDA", 92, 8, false, ""},
        {"Qtd.", "QUANTIDADE", 101, 12, true, "#,##0.0000"},
        {"Vlr. Unit.", "VALOR_UNITARIO_NUMERICO", 114, 13, true, "#,####0.0000"},
        {"Vlr. Total", "TOTAL_ITEM", 128, 13, true, "#,##0.00"},
        {"BC. ICMS", "BASE_CALCULO_ICMS", 142, 12, true, "#,##0.00"},
        {"Vlr. ICMS", "VALOR_ICMS", 155, 10, true, "#,##0.00"},
        {"Vlr. IPI", "VALOR_IPI", 166, 9, true, "#,##0.00"},
        {"ICMS", "ALIQUOTA_ICMS", 176, 7, true, "#,##0.00"},
        {"IPI", "ALIQUOTA_IPI", 184, 7, true, "#,##0.00"}};
    // Second caption line above the ICMS and IPI rate columns. The positions repeat those of
    // ALIQUOTA_ICMS and ALIQUOTA_IPI in the table, so they must be moved together.
    itens.Header.Add<report::Label>(QStringLiteral("lblAliqICMS"), QStringLiteral("Aliq."), 176.0, 4.0, 7.0, 4.0);
    itens.Header.Add<report::Label>(QStringLiteral("lblAliqIPI"), QStringLiteral("Aliq."), 184.0, 4.0, 7.0, 4.0);
    itens.Detail.Height = 4;
    // The caption goes into the header band and the value into the detail band with the same x and
    // width, which keeps them aligned. Captions hold accented letters and are decoded as UTF-8;
    // field names are plain ASCII.
    for (const auto& [rotulo, campo, x, largura, numero, formato] : colunas) {
        auto* l = itens.Header.Add<report::Label>(QStringLiteral("lbl") + QLatin1String(campo), QString::fromUtf8(rotulo), x,
                                                  8.0, largura, 4.0);
        l->Font.setPointSize(5);
        auto* t = itens.Detail.Add<report::DBText>(QStringLiteral("db") + QLatin1String(campo), QString::fromLatin1(campo), x,
                                                   0.0, largura, 4.0);
        t->Font.setPointSize(6);
        if (numero) {
            t->Alignment = report::TAlignment::Right;
            t->DisplayFormat = QString::fromLatin1(formato);
        }
    }

    // Closes each NF-e after its items, with the two free texts side by side. The memos end at 27
    // inside a band of 30, and their height is set to 20 here.
    report::Band& gf = *g.Footer;
    gf.Height = 30;
    gf.Add<report::Label>(QStringLiteral("lblDadosAdicionais"), QStringLiteral("Dados Adicionais"), 0.0, 0.0, 80.0, 4.0);
    gf.Add<report::Label>(QStringLiteral("lblInformacoes"), QStringLiteral("INFORMAÇÔES COMPLEMENTARES"), 0.0, 4.0, 120.0, 3.0);
    auto* memo1 = gf.Add<report::Memo>(QStringLiteral("dbINFORMACOES_COMPLEMENTARES"), 0.0, 7.0, 120.0, 20.0);
    memo1->DataField = QStringLiteral("INFORMACOES_COMPLEMENTARES");
    gf.Add<report::Label>(QStringLiteral("lblFisco"), QStringLiteral("RESERVADO AO FISCO"), 122.0, 4.0, 70.0, 3.0);
    auto* memo2 = gf.Add<report::Memo>(QStringLiteral("dbINFORMACOES_ADICIONAIS_FISCO"), 122.0, 7.0, 70.0, 20.0);
    memo2->DataField = QStringLiteral("INFORMACOES_ADICIONAIS_FISCO");
}

// Needs the report built by montaRelatorio and the note ids already stored under selection key 2.
// The preview is run even when the selection finds nothing; the caller learns that only from the
// false result.
bool TF_NFe::imprimeConferencia() {
    // The cast is unchecked, so ppImage2 must remain a report::Image. If no component has that
    // name, the logo step is skipped and the print goes on.
    auto* logo = static_cast<report::Image*>(Relatorio->PageHeader.Find(QStringLiteral("ppImage2")));
    if (logo && logo->Visible && logo->Tag == 0) {
        // Set before loading, so a logo that fails is not tried again on later prints from this
        // form. A hidden logo keeps Tag 0 and can still be loaded once it is visible.
        logo->Tag = 1;
        try {
            logo->Picture = LogotipoEmpresa();
        } catch (...) {
            // A logo that cannot be read leaves the box empty.
        }
    }
    Relatorio->DeviceType = report::TDeviceType::Screen;
    // The form can print more than once and the selection table may have changed since, so an
    // already open result is dropped and read again.
    Q_Relatorio.Close();
    Q_Relatorio.Open();
    auto* preview = new TF_Preview(this);
    // The preview only borrows the report; Relatorio keeps ownership, and the same layout serves
    // the next print.
    preview->Execute(Relatorio.get());
    preview->Release();
    // Read after the preview, from the query the report itself closes and reopens. Active() is
    // tested first so that IsEmpty() is asked only of an open query.
    return Q_Relatorio.Active() && !Q_Relatorio.IsEmpty();
}
