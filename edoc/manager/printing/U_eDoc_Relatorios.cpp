// TF_eDoc: the conference reports of typed documents (NF-e, NFS-e, CT-e and manual CT-e), provisional
// prints from the database with the company's logo, titled by the caller.

#include "edoc/manager/printing/U_eDoc_Relatorios.h"

#include "core/U_Preview.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

bool ConferenciaTemRegistros(data::Database& banco, const QString& tabela, const QString& coluna, int chave) {
    data::Query q(&banco);
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // must come from the code; the key is bound.
    q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM ") + tabela + QStringLiteral(" WHERE ") + coluna +
                QStringLiteral(" IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = :CHAVE)"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
    q.Open();
    return q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

namespace {

// Caption above, value below.
void CampoRotulado(report::Band& banda, const QString& campo, const QString& rotulo, double x, double y, double largura,
                   const QString& formato = QString()) {
    // The pair fills 7 units of height: the caption takes y to y + 3 and the value y + 3 to y + 7.
    // Callers set rows 8 or more apart, so a pair at y = 4 ends at 11 and the next one at 12 does
    // not touch it. Both object names come from the field, as lblPLACA and dbPLACA, so using a
    // field twice in one band would repeat a name.
    auto* l = banda.Add<report::Label>(QStringLiteral("lbl") + campo, rotulo, x, y, largura, 3);
    l->Font.setPointSize(5);
    auto* t = banda.Add<report::DBText>(QStringLiteral("db") + campo, campo, x, y + 3, largura, 4);
    t->Font.setPointSize(7);
    // A format also means a right-aligned value, so callers pass one for amounts and weights and
    // leave it out for text.
    if (!formato.isEmpty()) {
        t->DisplayFormat = formato;
        t->Alignment = report::TAlignment::Right;
    }
}

// The company's logo, loaded the first time the report prints while the screen is open (its tag marks
// it); a logo that cannot be read leaves the picture empty.
void Logotipo(report::Image* logo) {
    if (logo->Tag != 0) return;
    // Marked before the load, so a logo that fails to load is tried once and not again each time
    // the handler runs.
    logo->Tag = 1;
    try {
        logo->Picture = LogotipoEmpresa();
    } catch (const std::exception&) {
    }
}

// The report reads queries that are local to the calling method. Both ways of output therefore
// have to be finished with the report when this returns, because the queries and the report are
// destroyed soon after.
void Mostra(TF_eDoc* tela, report::Report& relatorio, bool visualiza) {
    if (visualiza) {
        TF_Preview preview(tela);
        preview.Execute(&relatorio);
    } else {
        ImpressorRelatorioEDoc(relatorio);
    }
}

// The DANFE-like body of a note and its items and bills, for the NF-e and NFS-e reports.
void CorpoNota(report::Report& r, data::Query& notas, data::Query& itens, data::Query& faturas) {
    // The group breaks when ID_NOTA_FISCAL changes, so the main query has to keep the rows of a
    // note together; both callers order by that column.
    report::Group& g = r.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_NOTA_FISCAL"));
    g.Header = std::make_unique<report::Band>(report::TBandKind::GroupHeader, QStringLiteral("ppGroupHeaderBand2"));
    report::Band& gh = *g.Header;
    // Each note starts on a page of its own, which keeps the page header's number and series in
    // step with the body below it.
    gh.NewPage = true;
    gh.Height = 62;
    gh.Add<report::Label>(QStringLiteral("lblDestinatario"), QStringLiteral("DESTINATÁRIO/REMETENTE"), 0.0, 0.0, 80.0, 4.0);
    CampoRotulado(gh, QStringLiteral("NOME_DEST"), QStringLiteral("NOME/RAZÃO SOCIAL"), 0, 4, 100);
    CampoRotulado(gh, QStringLiteral("CNPJ_CPF_DEST"), QStringLiteral("CNPJ/CPF"), 102, 4, 40);
    CampoRotulado(gh, QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA DA EMISSÃO"), 144, 4, 30);
    CampoRotulado(gh, QStringLiteral("LOGRADOURO_DEST"), QStringLiteral("ENDEREÇO"), 0, 12, 80);
    CampoRotulado(gh, QStringLiteral("MUNICIPIO_DEST"), QStringLiteral("MUNICÍPIO"), 82, 12, 50);
    CampoRotulado(gh, QStringLiteral("UF_DEST"), QStringLiteral("UF"), 134, 12, 10);
    gh.Add<report::Label>(QStringLiteral("lblCalculo"), QStringLiteral("CÁLCULO DO IMPOSTO"), 0.0, 21.0, 80.0, 4.0);
    CampoRotulado(gh, QStringLiteral("BASE_CALCULO_ICMS"), QStringLiteral("BASE DE CÁLCULO ICMS"), 0, 25, 38, "#,0.00");
    // This value and the ICMS-ST one beside it are not columns of the view but the aliases made by
    // kIcmsSemFcp. A query that feeds this body has to select that text too, or the two fields do
    // not exist. With VALOR_ICMS 180 and VALOR_FCP 20, the value printed is 160.
    CampoRotulado(gh, QStringLiteral("VALOR_ICMS_SEM_FCP"), QStringLiteral("VALOR DO ICMS"), 40, 25, 38, "#,0.00");
    CampoRotulado(gh, QStringLiteral("VALOR_ICMS_ST_SEM_FCP"), QStringLiteral("VALOR DO ICMS ST"), 80, 25, 38, "#,0.00");
    CampoRotulado(gh, QStringLiteral("TOTAL_PRODUTOS"), QStringLiteral("TOTAL DOS PRODUTOS"), 120, 25, 38, "#,0.00");
    CampoRotulado(gh, QStringLiteral("VALOR_TOTAL"), QStringLiteral("VALOR TOTAL DA NOTA"), 160, 25, 30, "#,0.00");
    gh.Add<report::Label>(QStringLiteral("lblTransportador"), QStringLiteral("TRANSPORTADOR / VOLUMES"), 0.0, 34.0, 80.0, 4.0);
    CampoRotulado(gh, QStringLiteral("XNOME_TRANS"), QStringLiteral("RAZÃO SOCIAL"), 0, 38, 80);
    CampoRotulado(gh, QStringLiteral("PLACA"), QStringLiteral("PLACA"), 82, 38, 25);
    CampoRotulado(gh, QStringLiteral("QUANTIDADE_VOLUMES"), QStringLiteral("QUANTIDADE"), 109, 38, 25);
    // Weights carry three decimals, where the amounts above carry two.
    CampoRotulado(gh, QStringLiteral("PESO_BRUTO"), QStringLiteral("PESO BRUTO"), 136, 38, 25, "#,0.000");
    CampoRotulado(gh, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("PESO LÍQUIDO"), 163, 38, 25, "#,0.000");
    CampoRotulado(gh, QStringLiteral("INFORMACOES_COMPLEMENTARES"), QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 0, 47,
                  190);

    // The bills come from a query of their own. It is opened for the current note by the
    // BeforePrint handler at the end of this method, so binding the pipeline here needs no open
    // data.
    report::SubReport& fat = gh.AddSubReport(QStringLiteral("ppSubFaturas"));
    fat.Header.Height = 5;
    fat.Header.Add<report::Label>(QStringLiteral("lblFatura"), QStringLiteral("FATURA"), 0.0, 0.0, 40.0, 4.0);
    fat.Detail.Height = 5;
    fat.Detail.Add<report::DBText>(QStringLiteral("dbNDUP"), QStringLiteral("NDUP"), 0.0, 0.0, 40.0, 4.0);
    fat.Detail.Add<report::DBText>(QStringLiteral("dbDVENC"), QStringLiteral("DVENC"), 42.0, 0.0, 30.0, 4.0);
    auto* vdup = fat.Detail.Add<report::DBText>(QStringLiteral("dbVDUP"), QStringLiteral("VDUP"), 74.0, 0.0, 30.0, 4.0);
    vdup->DisplayFormat = QStringLiteral("#,0.00");
    fat.SetDataPipeline(report::PipelineDe(faturas));

    report::SubReport& it = gh.AddSubReport(QStringLiteral("ppSubItens"));
    it.Header.Height = 5;
    // Field, caption, left edge and width of each item column. A column starts one unit after the
    // previous one ends: 0 + 20 gives 21, 21 + 70 gives 92, and the last, 166 + 24, ends at 190.
    // Widening one means moving those after it.
    const std::tuple<const char*, const char*, double, double> colunas[] = {
        {"CODIGO_PRODUTO", "CÓDIGO", 0, 20},  {"DESCRICAO", "DESCRIÇÃO", 21, 70}, {"NCM", "NCM", 92, 15},
        {"CFOP", "CFOP", 108, 10},            {"UNIDADE_MEDIDA", "UN", 119, 8},   {"QUANTIDADE", "QUANT.", 128, 18},
        {"VALOR_UNITARIO", "V. UNIT.", 147, 18}, {"TOTAL_ITEM", "V. TOTAL", 166, 24}};
    for (const auto& [campo, rotulo, x, largura] : colunas) {
        // Captions hold accented letters and are decoded as UTF-8; the field names are plain
        // ASCII, for which Latin-1 gives the same text. One loop makes caption and value, so both
        // share the same left edge and width.
        it.Header.Add<report::Label>(QStringLiteral("lblItem") + QLatin1String(campo), QString::fromUtf8(rotulo), x, 0.0,
                                     largura, 4.0);
        it.Detail.Add<report::DBText>(QStringLiteral("dbItem") + QLatin1String(campo), QString::fromLatin1(campo), x, 0.0,
                                      largura, 4.0);
    }
    it.Detail.Height = 5;
    it.SetDataPipeline(report::PipelineDe(itens));

    // Ties the two detail queries to the note being printed, before the subreports in this band
    // read them. The queries are captured by reference, so they must outlive the report; the
    // callers declare them before it, and locals are destroyed in reverse order.
    gh.BeforePrint = [&notas, &itens, &faturas](report::Band&) {
        const double id = notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // A query is closed before its parameter changes and opened again after; left open, it
        // would go on giving the rows of the previous note.
        faturas.Close();
        faturas.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        faturas.Open();
        itens.Close();
        itens.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        itens.Open();
    };
}

// Builds the page header shared by the NF-e and NFS-e reports. Its texts read the report's main
// query, which therefore has to supply the issuer's name and town, the document number and the
// series.
void Cabecalho(report::Report& r, const QStringList& titulos) {
    report::Band& ph = r.PageHeader;
    ph.Height = 24;
    auto* logo = ph.Add<report::Image>(QStringLiteral("ppImageLogo"), 0.0, 0.0, 30.0, 20.0);
    // The logo is loaded as the report starts, not while the header is built. The lambda holds the
    // bare image pointer, which stays valid as long as the band that made it.
    r.BeforePrint = [logo](report::Report&) { Logotipo(logo); };
    ph.Add<report::DBText>(QStringLiteral("dbFANTASIA_EMIT"), QStringLiteral("FANTASIA_EMIT"), 32.0, 0.0, 100.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbMUNICIPIO_EMIT"), QStringLiteral("MUNICIPIO_EMIT"), 32.0, 5.0, 100.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblNumero"), QStringLiteral("No."), 140.0, 0.0, 10.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbNUMERO_DOCUMENTO"), QStringLiteral("NUMERO_DOCUMENTO"), 150.0, 0.0, 40.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblSerie"), QStringLiteral("Série:"), 140.0, 5.0, 10.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbSERIE"), QStringLiteral("SERIE"), 150.0, 5.0, 20.0, 5.0);
    // Titles run side by side, 17 units each: the first at 140, the second at 157. Their names
    // count from 1, as ppLabelTitulo1. An empty list adds none, which is how the NFS-e report
    // calls this method.
    for (int i = 0; i < titulos.size(); ++i) {
        auto* l = ph.Add<report::Label>(QStringLiteral("ppLabelTitulo%1").arg(i + 1), titulos[i], 140.0 + i * 17.0, 12.0,
                                        17.0, 6.0);
        l->Font.setBold(true);
    }
}

// The conference shows the ICMS and ICMS-ST of the note itself: their FCP parts are not ICMS.
const QString kIcmsSemFcp = QStringLiteral(
    "NVL(V.VALOR_ICMS, 0) - NVL(V.VALOR_FCP, 0) VALOR_ICMS_SEM_FCP, "
    "NVL(V.VALOR_ICMS_ST, 0) - NVL(V.VALOR_FCP_ST, 0) VALOR_ICMS_ST_SEM_FCP");

}  // namespace

// Returns false when the selection holds no note in the view, and nothing is shown in that case;
// true means the report went to the preview or the printer. The notes are those listed in
// VELDA.CLAUSULA_IN under key 5, so the caller has to fill that selection first.
bool TF_eDoc::imprimeConferenciaNFe(const QStringList& titulos, bool visualiza, double nota) {
    data::Query Q_DanfeConferencia(&Data_Base(), QStringLiteral("Q_DanfeConferencia"));
    Q_DanfeConferencia.SQL().Add(
        QStringLiteral("SELECT V.*, ") + kIcmsSemFcp +
        QStringLiteral(" FROM VELDA_NFE.VW_NFE2 V WHERE V.ID_NOTA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5) "
                       "AND (:NOTA = 0 OR V.ID_NOTA = :NOTA) ORDER BY V.ID_NOTA_FISCAL"));
    // Zero prints the whole selection. Another value narrows it to that ID_NOTA, which still has
    // to be in the selection: with 10 and 11 selected, 11 prints one note and 12 prints none.
    Q_DanfeConferencia.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
    Q_DanfeConferencia.Open();
    if (Q_DanfeConferencia.IsEmpty()) return false;
    // Left closed here: its parameter has no value until CorpoNota's handler sets the id of the
    // note being printed.
    data::Query Q_DanfeConferenciaItem(&Data_Base(), QStringLiteral("Q_DanfeConferenciaItem"));
    Q_DanfeConferenciaItem.SQL().Add(
        QStringLiteral("SELECT I.* FROM VELDA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    data::Query Q_DanfeConferenciaFatura(&Data_Base(), QStringLiteral("Q_DanfeConferenciaFatura"));
    // Bills with a null or zero VDUP are left out, so such a note prints no bill lines.
    Q_DanfeConferenciaFatura.SQL().Add(QStringLiteral(
        "SELECT F.* FROM VELDA_NFE.VW_FATURA2 F WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND NVL(F.VDUP, 0) > 0"));
    report::Report Relatorio(QStringLiteral("Relatorio"));
    Relatorio.Title = QStringLiteral("Danfe Conferencia");
    // The header texts and the note body both read this pipeline, so they move from note to note
    // together.
    Relatorio.SetDataPipeline(report::PipelineDe(Q_DanfeConferencia));
    Cabecalho(Relatorio, titulos);
    CorpoNota(Relatorio, Q_DanfeConferencia, Q_DanfeConferenciaItem, Q_DanfeConferenciaFatura);
    Mostra(this, Relatorio, visualiza);
    return true;
}

// Works on the whole selection under key 5, with no single-note filter, and shows the result on
// the screen. The join to NOTA_FISCAL brings in SITUACAO for the cancellation test; being a left
// join, it keeps notes of the view that have no row there.
bool TF_eDoc::imprimeConferenciaNFSe() {
    data::Query Q_DanfeConferenciaNFSe(&Data_Base(), QStringLiteral("Q_DanfeConferenciaNFSe"));
    Q_DanfeConferenciaNFSe.SQL().Add(
        QStringLiteral("SELECT V.*, N.SITUACAO, ") + kIcmsSemFcp +
        QStringLiteral(" FROM VELDA_NFE.VW_NFE2 V LEFT JOIN VELDA_NFE.NOTA_FISCAL N "
                       "ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL WHERE V.ID_NOTA IN "
                       "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5) ORDER BY V.ID_NOTA_FISCAL"));
    Q_DanfeConferenciaNFSe.Open();
    if (Q_DanfeConferenciaNFSe.IsEmpty()) return false;
    Q_DanfeConferenciaNFSe.Last();
    // A cancelled note is refused only while the company's NFE_TARJA_CANCELADA parameter is 0;
    // with another value the report goes ahead.
    if (Q_DanfeConferenciaNFSe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C") &&
        parametroVenda(empresaAtiva(), QStringLiteral("NFE_TARJA_CANCELADA")) == 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                       ui::mtWarning, {ui::mbOK});
        // True although nothing was printed: the user has already been told why, and false would
        // mean that the selection had no notes.
        return true;
    }
    data::Query Q_DanfeConferenciaItem(&Data_Base(), QStringLiteral("Q_DanfeConferenciaItem"));
    Q_DanfeConferenciaItem.SQL().Add(
        QStringLiteral("SELECT I.* FROM VELDA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    data::Query Q_DanfeConferenciaFatura(&Data_Base(), QStringLiteral("Q_DanfeConferenciaFatura"));
    Q_DanfeConferenciaFatura.SQL().Add(QStringLiteral(
        "SELECT F.* FROM VELDA_NFE.VW_FATURA2 F WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND NVL(F.VDUP, 0) > 0"));
    report::Report RelatorioNFSe(QStringLiteral("RelatorioNFSe"));
    RelatorioNFSe.Title = QStringLiteral("NFSe Conferencia");
    RelatorioNFSe.SetDataPipeline(report::PipelineDe(Q_DanfeConferenciaNFSe));
    Cabecalho(RelatorioNFSe, {});
    CorpoNota(RelatorioNFSe, Q_DanfeConferenciaNFSe, Q_DanfeConferenciaItem, Q_DanfeConferenciaFatura);
    // Goes to the preview in every case, as there is no argument for the printer.
    Mostra(this, RelatorioNFSe, true);
    return true;
}

// One report serves both kinds of CT-e. The flag picks the selection key in the query, 25 for
// manual and 5 otherwise, and the report's name and title; layout and detail queries are the same.
// False means that the selection had no CT-e.
bool TF_eDoc::imprimeConferenciaCTe(bool manual) {
    data::Query Q_DacteConferencia(&Data_Base(), QStringLiteral("Q_DacteConferencia"));
    // The aliases are the names the bands below use: VALOR_RECEBER, for instance, is read as
    // VALOR_PRESTACAO_SERV_RECEBER. Renaming one here means renaming it in the list of formatted
    // fields and in the detail band. The left join keeps a CT-e whose company is not found, with
    // an empty issuer.
    Q_DacteConferencia.SQL().Add(QStringLiteral(
        "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.DATA_EMISSAO, C.CHAVE_ACESSO, C.CFOP, C.CFOP_DESCRICAO, "
        "C.CIDADE_INICIO, C.UF_INICIO, C.CIDADE_FIM, C.UF_FIM, C.REMETENTE_RAZAO_SOCIAL, C.DESTINATARIO_RAZAO_SOCIAL, "
        "C.TOMADOR_RAZAO_SOCIAL, C.PRODUTO_PREDOMINANTE, C.ICMS_BASE_CALCULO, C.ICMS_ALIQUOTA, C.ICMS_VALOR, "
        "C.VALOR_TOTAL_CARGA, C.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_PREST_SERVICO_TOTAL, "
        "C.VALOR_RECEBER VALOR_PRESTACAO_SERV_RECEBER, E.RAZAO_SOCIAL EMITENTE FROM VELDA_FIS.CTE C "
        "LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA WHERE C.ID_CTE IN (SELECT NUMERO FROM "
        "VELDA.CLAUSULA_IN WHERE CHAVE = DECODE(:MANUAL, 1, 25, 5)) ORDER BY C.NUMERO_DOCUMENTO"));
    Q_DacteConferencia.ParamByName(QStringLiteral("MANUAL"))->SetAsInteger(manual ? 1 : 0);
    Q_DacteConferencia.Open();
    if (Q_DacteConferencia.IsEmpty()) return false;
    // These formats sit on the query's fields, so they are set once it is open. CampoRotulado gets
    // no format for these values, and for that reason does not right-align them.
    for (const char* campo : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_VALOR", "VALOR_TOTAL_CARGA",
                              "VALOR_PRESTACAO_SERV_RECEBER", "VALOR_PREST_SERVICO_TOTAL"})
        Q_DacteConferencia.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("#,0.00"));
    // The documents carried: an NF-e by its key (its number from the key's positions 26 to 34), any
    // other document by its series and number or description.
    data::Query Q_DocDacte(&Data_Base(), QStringLiteral("Q_DocDacte"));
    // A null key decides the type, 'NF', and anything else is 'NFe'. DESCRICAO prefers the free
    // description and falls back on series and number, so series 1 and number 250 without a
    // description give "1/250".
    Q_DocDacte.SQL().Add(QStringLiteral(
        "SELECT CASE WHEN D.CHAVE_ACESSO IS NULL THEN 'NF' ELSE 'NFe' END TIPO, D.CHAVE_ACESSO NFE_CHAVE_ACESSO, "
        "D.CHAVE_ACESSO || ' ' || SUBSTR(D.CHAVE_ACESSO, 26, 9) CHAVE_NUMERO, "
        "NVL(D.DESCRICAO_OUTROS, D.SERIE || '/' || D.NUMERO) DESCRICAO, D.VALOR_NOTA "
        "FROM VELDA_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE ORDER BY D.ID_CTE_DOCUMENTO"));
    // The service components and the cargo's quantities in kilograms (unit 01) and tons (unit 02).
    data::Query Q_ServicoDacte(&Data_Base(), QStringLiteral("Q_ServicoDacte"));
    // MIN keeps the lookup of the material's description to one value, and NVL puts 'COMPONENTE'
    // where none is found. The two sums depend on the CT-e alone, so the same kilograms and tons
    // come with every component row; a unit with no cargo gives null.
    Q_ServicoDacte.SQL().Add(QStringLiteral(
        "SELECT NVL((SELECT MIN(M.DESCRICAO) FROM VELDA_FIS.CTE_COMPONENTE_TRANSPORTE T JOIN VELDA_MAT.MATERIAL M "
        "ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL WHERE T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE), "
        "'COMPONENTE') COMPONENTE, S.VALOR, "
        "(SELECT SUM(G.QUANTIDADE) FROM VELDA_FIS.CTE_CARGA G WHERE G.ID_CTE = S.ID_CTE AND G.UNIDADE = '01') QUANTIDADE_KG, "
        "(SELECT SUM(G.QUANTIDADE) FROM VELDA_FIS.CTE_CARGA G WHERE G.ID_CTE = S.ID_CTE AND G.UNIDADE = '02') QUANTIDADE_TON "
        "FROM VELDA_FIS.CTE_SERVICO_COMPONENTE S WHERE S.ID_CTE = :ID_CTE ORDER BY S.ID_CTE_SERVICO_COMPONENTE"));
    data::Query Q_DacteTransportador(&Data_Base(), QStringLiteral("Q_DacteTransportador"));
    Q_DacteTransportador.SQL().Add(QStringLiteral(
        "SELECT V.PLACA, V.RENAVAM, V.UF, V.TARA, V.CAPACIDADE_KG, V.PROPRIETARIO_NOME FROM VELDA_FIS.CTE_VEICULO V "
        "WHERE V.ID_CTE = :ID_CTE ORDER BY V.ID_CTE_VEICULO"));
    // Reopens a detail query for the CT-e the main query stands on. The handlers below keep copies
    // of this lambda, and each copy still refers to the same main query, which has to live until
    // the report is done.
    auto reabre = [&Q_DacteConferencia](data::Query& q) {
        q.Close();
        q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(Q_DacteConferencia.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
        q.Open();
    };

    report::Report r(manual ? QStringLiteral("ppRCT") : QStringLiteral("DacteConferencia"));
    r.Title = manual ? QStringLiteral("Dacte Manual") : QStringLiteral("Dacte Conferencia");
    r.SetDataPipeline(report::PipelineDe(Q_DacteConferencia));
    report::Band& ph = r.PageHeader;
    ph.Name = QStringLiteral("ppHeaderBand1");
    ph.Height = 24;
    auto* logo = ph.Add<report::Image>(QStringLiteral("ppImage3"), 0.0, 0.0, 30.0, 20.0);
    ph.Add<report::DBText>(QStringLiteral("dbEMITENTE"), QStringLiteral("EMITENTE"), 32.0, 0.0, 100.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblDacte"), QStringLiteral("DACTE"), 140.0, 0.0, 30.0, 6.0);
    // Made empty and kept by pointer, since its text is known only when the page header prints.
    auto* pagina = ph.Add<report::Label>(QStringLiteral("ppLabelPagina"), QString(), 175.0, 0.0, 15.0, 5.0);
    // The components and the documents are reopened here, before the detail band of the page reads
    // them through its subreports; the vehicles are reopened by the detail band itself. The
    // queries are captured by reference and outlive the report, being declared ahead of it.
    ph.BeforePrint = [this, logo, pagina, &Q_DocDacte, &Q_ServicoDacte, reabre](report::Band&) {
        Logotipo(logo);
        reabre(Q_DocDacte);
        reabre(Q_ServicoDacte);
        ++vContadorPaginaDacte;
        pagina->Caption = QStringLiteral("1/") + QString::number(vContadorPaginaDacte);
    };
    report::Band& d = r.Detail;
    d.Name = QStringLiteral("ppDetailBand4");
    d.Height = 48;
    // The pairs stand in five rows 8 units apart, from 0 to 32, and the last one ends at 39,
    // within the band's 48.
    CampoRotulado(d, QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("NÚMERO"), 0, 0, 25);
    CampoRotulado(d, QStringLiteral("SERIE"), QStringLiteral("SÉRIE"), 27, 0, 15);
    CampoRotulado(d, QStringLiteral("DATA_EMISSAO"), QStringLiteral("EMISSÃO"), 44, 0, 35);
    CampoRotulado(d, QStringLiteral("CHAVE_ACESSO"), QStringLiteral("CHAVE DE ACESSO"), 81, 0, 109);
    CampoRotulado(d, QStringLiteral("CFOP_DESCRICAO"), QStringLiteral("NATUREZA DA PRESTAÇÃO"), 0, 8, 95);
    CampoRotulado(d, QStringLiteral("CIDADE_INICIO"), QStringLiteral("INÍCIO DA PRESTAÇÃO"), 97, 8, 45);
    CampoRotulado(d, QStringLiteral("CIDADE_FIM"), QStringLiteral("TÉRMINO DA PRESTAÇÃO"), 144, 8, 46);
    CampoRotulado(d, QStringLiteral("REMETENTE_RAZAO_SOCIAL"), QStringLiteral("REMETENTE"), 0, 16, 95);
    CampoRotulado(d, QStringLiteral("DESTINATARIO_RAZAO_SOCIAL"), QStringLiteral("DESTINATÁRIO"), 97, 16, 93);
    CampoRotulado(d, QStringLiteral("TOMADOR_RAZAO_SOCIAL"), QStringLiteral("TOMADOR DO SERVIÇO"), 0, 24, 95);
    CampoRotulado(d, QStringLiteral("PRODUTO_PREDOMINANTE"), QStringLiteral("PRODUTO PREDOMINANTE"), 97, 24, 63);
    CampoRotulado(d, QStringLiteral("VALOR_TOTAL_CARGA"), QStringLiteral("VALOR TOTAL DA CARGA"), 162, 24, 28);
    CampoRotulado(d, QStringLiteral("VALOR_PREST_SERVICO_TOTAL"), QStringLiteral("VALOR TOTAL DO SERVIÇO"), 0, 32, 38);
    CampoRotulado(d, QStringLiteral("VALOR_PRESTACAO_SERV_RECEBER"), QStringLiteral("VALOR A RECEBER"), 40, 32, 38);
    CampoRotulado(d, QStringLiteral("ICMS_BASE_CALCULO"), QStringLiteral("BASE DE CÁLCULO"), 80, 32, 36);
    CampoRotulado(d, QStringLiteral("ICMS_ALIQUOTA"), QStringLiteral("ALÍQ. ICMS"), 118, 32, 34);
    CampoRotulado(d, QStringLiteral("ICMS_VALOR"), QStringLiteral("VALOR DO ICMS"), 154, 32, 36);
    // The vehicles follow the detail band, so they are reopened just before the CT-e they belong
    // to is laid out.
    d.BeforePrint = [&Q_DacteTransportador, reabre](report::Band&) { reabre(Q_DacteTransportador); };

    report::SubReport& componentes = d.AddSubReport(QStringLiteral("ppSubComponentes"));
    componentes.Header.Height = 5;
    componentes.Header.Add<report::Label>(QStringLiteral("lblComponentes"), QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO"),
                                          0.0, 0.0, 100.0, 4.0);
    componentes.Detail.Height = 5;
    componentes.Detail.Add<report::DBText>(QStringLiteral("dbCOMPONENTE"), QStringLiteral("COMPONENTE"), 0.0, 0.0, 70.0, 4.0);
    auto* valor = componentes.Detail.Add<report::DBText>(QStringLiteral("dbVALOR"), QStringLiteral("VALOR"), 72.0, 0.0, 28.0, 4.0);
    valor->DisplayFormat = QStringLiteral("#,0.00");
    valor->Alignment = report::TAlignment::Right;
    // The two weight captions start at 110 and 150, the same left edges as the kilogram and ton
    // values below them; moving one means moving the other.
    componentes.Header.Add<report::Label>(QStringLiteral("lblQuantidadeKg"), QStringLiteral("PESO (KG)"), 110.0, 0.0, 35.0, 4.0);
    componentes.Header.Add<report::Label>(QStringLiteral("lblQuantidadeTon"), QStringLiteral("PESO (TON)"), 150.0, 0.0, 40.0, 4.0);
    auto* kg = componentes.Detail.Add<report::DBText>(QStringLiteral("dbQUANTIDADE_KG"), QStringLiteral("QUANTIDADE_KG"), 110.0,
                                                      0.0, 35.0, 4.0);
    kg->DisplayFormat = QStringLiteral("#,0.000");
    auto* ton = componentes.Detail.Add<report::DBText>(QStringLiteral("dbQUANTIDADE_TON"), QStringLiteral("QUANTIDADE_TON"),
                                                       150.0, 0.0, 40.0, 4.0);
    ton->DisplayFormat = QStringLiteral("#,0.000");
    componentes.SetDataPipeline(report::PipelineDe(Q_ServicoDacte));

    report::SubReport& docs = d.AddSubReport(QStringLiteral("ppSubDocumentos"));
    docs.Header.Height = 5;
    docs.Header.Add<report::Label>(QStringLiteral("lblDocumentos"), QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), 0.0, 0.0, 80.0, 4.0);
    docs.Detail.Name = QStringLiteral("ppDetailBand6");
    docs.Detail.Height = 5;
    docs.Detail.Add<report::DBText>(QStringLiteral("dbTIPO"), QStringLiteral("TIPO"), 0.0, 0.0, 15.0, 4.0);
    // The description and the key both start at 17 on the same line, and the key's width also
    // covers the value's place. The handler below shows one side or the other, never both.
    auto* descricao = docs.Detail.Add<report::DBText>(QStringLiteral("dbDESCRICAO"), QStringLiteral("DESCRICAO"), 17.0, 0.0, 120.0, 4.0);
    auto* valorNota = docs.Detail.Add<report::DBText>(QStringLiteral("dbVALOR_NOTA"), QStringLiteral("VALOR_NOTA"), 140.0, 0.0, 30.0, 4.0);
    valorNota->DisplayFormat = QStringLiteral("#,0.00");
    auto* chave = docs.Detail.Add<report::DBText>(QStringLiteral("dbCHAVE_NUMERO"), QStringLiteral("CHAVE_NUMERO"), 17.0, 0.0, 170.0, 4.0);
    // An NF-e shows its key; any other document its description and value.
    docs.Detail.BeforePrint = [&Q_DocDacte, descricao, valorNota, chave](report::Band&) {
        // Tests the same column that decides TIPO in the query, so a line marked NFe is one that
        // shows its key.
        const bool nfe = !Q_DocDacte.FieldByName(QStringLiteral("NFE_CHAVE_ACESSO"))->AsString().isEmpty();
        chave->Visible = nfe;
        descricao->Visible = valorNota->Visible = !nfe;
    };
    docs.SetDataPipeline(report::PipelineDe(Q_DocDacte));

    report::SubReport& veiculos = d.AddSubReport(QStringLiteral("ppSubVeiculos"));
    veiculos.Header.Height = 5;
    veiculos.Header.Add<report::Label>(QStringLiteral("lblVeiculos"), QStringLiteral("VEÍCULOS"), 0.0, 0.0, 80.0, 4.0);
    veiculos.Detail.Height = 5;
    // Field, left edge and width, with 2 units between columns: 0 + 25 gives 27, 27 + 30 gives 59,
    // and the last, 120 + 70, ends at 190.
    const std::tuple<const char*, double, double> colunasVeiculo[] = {
        {"PLACA", 0, 25}, {"RENAVAM", 27, 30}, {"UF", 59, 10}, {"TARA", 71, 20}, {"CAPACIDADE_KG", 93, 25},
        {"PROPRIETARIO_NOME", 120, 70}};
    for (const auto& [campo, x, largura] : colunasVeiculo)
        veiculos.Detail.Add<report::DBText>(QStringLiteral("dbVeiculo") + QLatin1String(campo), QString::fromLatin1(campo), x, 0.0,
                                            largura, 4.0);
    veiculos.SetDataPipeline(report::PipelineDe(Q_DacteTransportador));
    // Both kinds of CT-e go to the preview; this method has no way to the printer.
    Mostra(this, r, true);
    return true;
}
