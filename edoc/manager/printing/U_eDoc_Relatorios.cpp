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
    auto* l = banda.Add<report::Label>(QStringLiteral("lbl") + campo, rotulo, x, y, largura, 3);
    l->Font.setPointSize(5);
    auto* t = banda.Add<report::DBText>(QStringLiteral("db") + campo, campo, x, y + 3, largura, 4);
    t->Font.setPointSize(7);
    if (!formato.isEmpty()) {
        t->DisplayFormat = formato;
        t->Alignment = report::TAlignment::Right;
    }
}

// The company's logo, loaded the first time the report prints while the screen is open (its tag marks
// it); a logo that cannot be read leaves the picture empty.
void Logotipo(report::Image* logo) {
    if (logo->Tag != 0) return;
    logo->Tag = 1;
    try {
        logo->Picture = LogotipoEmpresa();
    } catch (const std::exception&) {
    }
}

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
    report::Group& g = r.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_NOTA_FISCAL"));
    g.Header = std::make_unique<report::Band>(report::TBandKind::GroupHeader, QStringLiteral("ppGroupHeaderBand2"));
    report::Band& gh = *g.Header;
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
    CampoRotulado(gh, QStringLiteral("VALOR_ICMS"), QStringLiteral("VALOR DO ICMS"), 40, 25, 38, "#,0.00");
    CampoRotulado(gh, QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("VALOR DO ICMS ST"), 80, 25, 38, "#,0.00");
    CampoRotulado(gh, QStringLiteral("TOTAL_PRODUTOS"), QStringLiteral("TOTAL DOS PRODUTOS"), 120, 25, 38, "#,0.00");
    CampoRotulado(gh, QStringLiteral("VALOR_TOTAL"), QStringLiteral("VALOR TOTAL DA NOTA"), 160, 25, 30, "#,0.00");
    gh.Add<report::Label>(QStringLiteral("lblTransportador"), QStringLiteral("TRANSPORTADOR / VOLUMES"), 0.0, 34.0, 80.0, 4.0);
    CampoRotulado(gh, QStringLiteral("XNOME_TRANS"), QStringLiteral("RAZÃO SOCIAL"), 0, 38, 80);
    CampoRotulado(gh, QStringLiteral("PLACA"), QStringLiteral("PLACA"), 82, 38, 25);
    CampoRotulado(gh, QStringLiteral("QUANTIDADE_VOLUMES"), QStringLiteral("QUANTIDADE"), 109, 38, 25);
    CampoRotulado(gh, QStringLiteral("PESO_BRUTO"), QStringLiteral("PESO BRUTO"), 136, 38, 25, "#,0.000");
    CampoRotulado(gh, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("PESO LÍQUIDO"), 163, 38, 25, "#,0.000");
    CampoRotulado(gh, QStringLiteral("INFORMACOES_COMPLEMENTARES"), QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 0, 47,
                  190);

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
    const std::tuple<const char*, const char*, double, double> colunas[] = {
        {"CODIGO_PRODUTO", "CÓDIGO", 0, 20},  {"DESCRICAO", "DESCRIÇÃO", 21, 70}, {"NCM", "NCM", 92, 15},
        {"CFOP", "CFOP", 108, 10},            {"UNIDADE_MEDIDA", "UN", 119, 8},   {"QUANTIDADE", "QUANT.", 128, 18},
        {"VALOR_UNITARIO", "V. UNIT.", 147, 18}, {"TOTAL_ITEM", "V. TOTAL", 166, 24}};
    for (const auto& [campo, rotulo, x, largura] : colunas) {
        it.Header.Add<report::Label>(QStringLiteral("lblItem") + QLatin1String(campo), QString::fromUtf8(rotulo), x, 0.0,
                                     largura, 4.0);
        it.Detail.Add<report::DBText>(QStringLiteral("dbItem") + QLatin1String(campo), QString::fromLatin1(campo), x, 0.0,
                                      largura, 4.0);
    }
    it.Detail.Height = 5;
    it.SetDataPipeline(report::PipelineDe(itens));

    gh.BeforePrint = [&notas, &itens, &faturas](report::Band&) {
        const double id = notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        faturas.Close();
        faturas.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        faturas.Open();
        itens.Close();
        itens.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        itens.Open();
    };
}

void Cabecalho(report::Report& r, const QStringList& titulos) {
    report::Band& ph = r.PageHeader;
    ph.Height = 24;
    auto* logo = ph.Add<report::Image>(QStringLiteral("ppImageLogo"), 0.0, 0.0, 30.0, 20.0);
    r.BeforePrint = [logo](report::Report&) { Logotipo(logo); };
    ph.Add<report::DBText>(QStringLiteral("dbFANTASIA_EMIT"), QStringLiteral("FANTASIA_EMIT"), 32.0, 0.0, 100.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbMUNICIPIO_EMIT"), QStringLiteral("MUNICIPIO_EMIT"), 32.0, 5.0, 100.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblNumero"), QStringLiteral("No."), 140.0, 0.0, 10.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbNUMERO_DOCUMENTO"), QStringLiteral("NUMERO_DOCUMENTO"), 150.0, 0.0, 40.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblSerie"), QStringLiteral("Série:"), 140.0, 5.0, 10.0, 5.0);
    ph.Add<report::DBText>(QStringLiteral("dbSERIE"), QStringLiteral("SERIE"), 150.0, 5.0, 20.0, 5.0);
    for (int i = 0; i < titulos.size(); ++i) {
        auto* l = ph.Add<report::Label>(QStringLiteral("ppLabelTitulo%1").arg(i + 1), titulos[i], 140.0 + i * 17.0, 12.0,
                                        17.0, 6.0);
        l->Font.setBold(true);
    }
}

}  // namespace

bool TF_eDoc::imprimeConferenciaNFe(const QStringList& titulos, bool visualiza) {
    data::Query Q_DanfeConferencia(&Data_Base(), QStringLiteral("Q_DanfeConferencia"));
    Q_DanfeConferencia.SQL().Add(QStringLiteral(
        "SELECT V.* FROM VELDA_NFE.VW_NFE2 V WHERE V.ID_NOTA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5) "
        "ORDER BY V.ID_NOTA_FISCAL"));
    Q_DanfeConferencia.Open();
    if (Q_DanfeConferencia.IsEmpty()) return false;
    data::Query Q_DanfeConferenciaItem(&Data_Base(), QStringLiteral("Q_DanfeConferenciaItem"));
    Q_DanfeConferenciaItem.SQL().Add(
        QStringLiteral("SELECT I.* FROM VELDA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    data::Query Q_DanfeConferenciaFatura(&Data_Base(), QStringLiteral("Q_DanfeConferenciaFatura"));
    Q_DanfeConferenciaFatura.SQL().Add(QStringLiteral(
        "SELECT F.* FROM VELDA_NFE.VW_FATURA2 F WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND NVL(F.VDUP, 0) > 0"));
    report::Report Relatorio(QStringLiteral("Relatorio"));
    Relatorio.Title = QStringLiteral("Danfe Conferencia");
    Relatorio.SetDataPipeline(report::PipelineDe(Q_DanfeConferencia));
    Cabecalho(Relatorio, titulos);
    CorpoNota(Relatorio, Q_DanfeConferencia, Q_DanfeConferenciaItem, Q_DanfeConferenciaFatura);
    Mostra(this, Relatorio, visualiza);
    return true;
}

bool TF_eDoc::imprimeConferenciaNFSe() {
    data::Query Q_DanfeConferenciaNFSe(&Data_Base(), QStringLiteral("Q_DanfeConferenciaNFSe"));
    Q_DanfeConferenciaNFSe.SQL().Add(QStringLiteral(
        "SELECT V.*, N.SITUACAO FROM VELDA_NFE.VW_NFE2 V LEFT JOIN VELDA_NFE.NOTA_FISCAL N "
        "ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL WHERE V.ID_NOTA IN "
        "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5) ORDER BY V.ID_NOTA_FISCAL"));
    Q_DanfeConferenciaNFSe.Open();
    if (Q_DanfeConferenciaNFSe.IsEmpty()) return false;
    Q_DanfeConferenciaNFSe.Last();
    if (Q_DanfeConferenciaNFSe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C") &&
        parametroVenda(empresaAtiva(), QStringLiteral("NFE_TARJA_CANCELADA")) == 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                       ui::mtWarning, {ui::mbOK});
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
    Mostra(this, RelatorioNFSe, true);
    return true;
}

bool TF_eDoc::imprimeConferenciaCTe(bool manual) {
    data::Query Q_DacteConferencia(&Data_Base(), QStringLiteral("Q_DacteConferencia"));
    Q_DacteConferencia.SQL().Add(QStringLiteral(
        "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.DATA_EMISSAO, C.CHAVE_ACESSO, "
        "C.REMETENTE_RAZAO_SOCIAL, C.DESTINATARIO_RAZAO_SOCIAL, C.TOMADOR_RAZAO_SOCIAL, C.ICMS_BASE_CALCULO, "
        "C.ICMS_VALOR, C.VALOR_TOTAL_CARGA, E.RAZAO_SOCIAL EMITENTE FROM VELDA_FIS.CTE C LEFT JOIN VELDA_FIS.EMPRESA E "
        "ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA WHERE C.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE "
        "CHAVE = DECODE(:MANUAL, 1, 25, 5)) ORDER BY C.NUMERO_DOCUMENTO"));
    Q_DacteConferencia.ParamByName(QStringLiteral("MANUAL"))->SetAsInteger(manual ? 1 : 0);
    Q_DacteConferencia.Open();
    if (Q_DacteConferencia.IsEmpty()) return false;
    for (const char* campo : {"ICMS_BASE_CALCULO", "ICMS_VALOR", "VALOR_TOTAL_CARGA"})
        Q_DacteConferencia.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("#,0.00"));
    data::Query Q_DocDacte(&Data_Base(), QStringLiteral("Q_DocDacte"));
    Q_DocDacte.SQL().Add(QStringLiteral(
        "SELECT CASE WHEN D.CHAVE_ACESSO IS NULL THEN 'NF' ELSE 'NFe' END TIPO, "
        "CASE WHEN D.CHAVE_ACESSO IS NULL THEN D.SERIE || '/' || D.NUMERO "
        "ELSE D.CHAVE_ACESSO || ' ' || SUBSTR(D.CHAVE_ACESSO, 26, 9) END DESCRICAO "
        "FROM VELDA_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE ORDER BY D.ID_CTE_DOCUMENTO"));

    report::Report r(manual ? QStringLiteral("ppRCT") : QStringLiteral("DacteConferencia"));
    r.Title = manual ? QStringLiteral("Dacte Manual") : QStringLiteral("Dacte Conferencia");
    r.SetDataPipeline(report::PipelineDe(Q_DacteConferencia));
    report::Band& ph = r.PageHeader;
    ph.Height = 24;
    auto* logo = ph.Add<report::Image>(QStringLiteral("ppImage3"), 0.0, 0.0, 30.0, 20.0);
    ph.Add<report::DBText>(QStringLiteral("dbEMITENTE"), QStringLiteral("EMITENTE"), 32.0, 0.0, 100.0, 5.0);
    ph.Add<report::Label>(QStringLiteral("lblDacte"), QStringLiteral("DACTE"), 140.0, 0.0, 30.0, 6.0);
    auto* pagina = ph.Add<report::Label>(QStringLiteral("ppLabelPagina"), QString(), 175.0, 0.0, 15.0, 5.0);
    ph.BeforePrint = [this, logo, pagina, &Q_DocDacte, &Q_DacteConferencia](report::Band&) {
        Logotipo(logo);
        Q_DocDacte.Close();
        Q_DocDacte.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(Q_DacteConferencia.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
        Q_DocDacte.Open();
        ++vContadorPaginaDacte;
        pagina->Caption = QStringLiteral("1/") + QString::number(vContadorPaginaDacte);
    };
    report::Band& d = r.Detail;
    d.Height = 32;
    CampoRotulado(d, QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("NÚMERO"), 0, 0, 25);
    CampoRotulado(d, QStringLiteral("SERIE"), QStringLiteral("SÉRIE"), 27, 0, 15);
    CampoRotulado(d, QStringLiteral("DATA_EMISSAO"), QStringLiteral("EMISSÃO"), 44, 0, 35);
    CampoRotulado(d, QStringLiteral("CHAVE_ACESSO"), QStringLiteral("CHAVE DE ACESSO"), 81, 0, 109);
    CampoRotulado(d, QStringLiteral("REMETENTE_RAZAO_SOCIAL"), QStringLiteral("REMETENTE"), 0, 8, 95);
    CampoRotulado(d, QStringLiteral("DESTINATARIO_RAZAO_SOCIAL"), QStringLiteral("DESTINATÁRIO"), 97, 8, 93);
    CampoRotulado(d, QStringLiteral("TOMADOR_RAZAO_SOCIAL"), QStringLiteral("TOMADOR DO SERVIÇO"), 0, 16, 95);
    CampoRotulado(d, QStringLiteral("VALOR_TOTAL_CARGA"), QStringLiteral("VALOR TOTAL DA CARGA"), 97, 16, 30);
    CampoRotulado(d, QStringLiteral("ICMS_BASE_CALCULO"), QStringLiteral("BASE DE CÁLCULO"), 129, 16, 30);
    CampoRotulado(d, QStringLiteral("ICMS_VALOR"), QStringLiteral("VALOR DO ICMS"), 161, 16, 29);
    report::SubReport& docs = d.AddSubReport(QStringLiteral("ppSubDocumentos"));
    docs.Header.Height = 5;
    docs.Header.Add<report::Label>(QStringLiteral("lblDocumentos"), QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), 0.0, 0.0, 80.0, 4.0);
    docs.Detail.Height = 5;
    docs.Detail.Add<report::DBText>(QStringLiteral("dbTIPO"), QStringLiteral("TIPO"), 0.0, 0.0, 15.0, 4.0);
    docs.Detail.Add<report::DBText>(QStringLiteral("dbDESCRICAO"), QStringLiteral("DESCRICAO"), 17.0, 0.0, 170.0, 4.0);
    docs.SetDataPipeline(report::PipelineDe(Q_DocDacte));
    Mostra(this, r, true);
    return true;
}
