// TF_eDoc, NFS-e: the service notes of the caller's key on their own tab, their TX2 in the manager's generic
// municipal layout or in the detailed layout of the one municipality that needs it, the send, the resolve by
// integration id or RPS, the discard by the manager's handle, the e-mail, and the status area's fixed state.

#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocSetaChaveNFSe.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The municipality of the detailed layout and the names the manager knows it by: fixed values of the
// installation.
const QString kCidadeDetalhada = QStringLiteral("TARVONE");
// Goes as NomeCidade in the resolve post of enviarLoteNFSe, while the batch header and the e-mail
// carry the CIDADE parameter itself. The three spellings differ in case and suffix, so one
// constant can't stand in for another.
const QString kCidadeResolve = QStringLiteral("TarvoneSP");
const QString kCidadeDescarte = QStringLiteral("Tarvone");

// The consult fields of an NFS-e; the status code goes after the integration id, where the line reader
// takes it.
const QString kCamposConsulta = QStringLiteral(
    "nprotocolo,idintegracao,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc");

// The message bytes are read as UTF-8, so accented text thrown by this unit reaches the log
// unchanged.
QString Mensagem(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// CRLF, LF and CR each end a line and empty pieces are dropped: "a\r\n\r\nb" gives two lines. An
// empty reply gives an empty list, and the reply loop of enviarLoteNFSe then has nothing to do.
QStringList LinhasResposta(const QString& texto) {
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

// The taxes withheld, summed over the note's service items: PIS and COFINS on their bases, the others on the
// item's total, each rounded to cents.
const char* const kImpostosRetidos =
    "(SELECT TO_CHAR(NVL(SUM(ROUND(I.BASE_CALCULO_PIS * I.ALIQUOTA_PERCENTUAL_PIS / 100, 2)), 0), 'FM999999990.00') "
    "FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) \"%1\", "
    "(SELECT TO_CHAR(NVL(SUM(ROUND(I.BASE_CALCULO_COFINS * I.ALIQUOTA_PERCENTUAL_COFINS / 100, 2)), 0), "
    "'FM999999990.00') FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) "
    "\"%2\", (SELECT TO_CHAR(NVL(SUM(ROUND(I.VALOR_TOTAL * I.ALIQUOTA_CSLL / 100, 2)), 0), 'FM999999990.00') FROM "
    "VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) \"%3\", (SELECT "
    "TO_CHAR(NVL(SUM(ROUND(I.VALOR_TOTAL * I.ALIQUOTA_IR / 100, 2)), 0), 'FM999999990.00') FROM "
    "VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) \"%4\", (SELECT "
    "TO_CHAR(NVL(SUM(ROUND(I.VALOR_TOTAL * I.INSS / 100, 2)), 0), 'FM999999990.00') FROM VELDA_MAT.ITEM_NOTA_SERVICO I "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) \"%5\"";

// The note N, its outgoing note S, its recipient D with D's town C, the company E with the parameters P.
const char* const kJuncoesNFSe =
    " FROM VELDA_NFE.NOTA_FISCAL N JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
    "LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST LEFT JOIN VELDA_FIN.CIDADE C ON "
    "C.ID_CIDADE = D.CODIGO_CIDADE JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA LEFT JOIN "
    "VELDA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL";

// The provider's municipal registration: 555555 in the homologation environment.
const char* const kInscricaoPrestador =
    "CASE WHEN NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END";

// Builds the generic layout's query, one row per note. The items are reduced by correlated
// subqueries instead of a join, because joining them would repeat the header for each item. The
// quoted aliases keep their mixed case, which Oracle would otherwise fold to capitals. arg puts
// this layout's names into %1 to %5 of the tax block. There, rounding comes before the sum: two
// items with a PIS base of 10.30 at 0.65% give 0.07 + 0.07 = 0.14, not 0.13. DADOS_IMPRESSAO and
// ID_NOTA_FISCAL must both be bound.
QString SqlTagsNFSe() {
    return QStringLiteral(
               "SELECT N.NUMERO_DOCUMENTO \"NumeroRps\", N.SERIE \"SerieRps\", TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') "
               "\"DataEmissao\", 6 \"TipoTributacao\", (SELECT MAX(CI.CODIGO_MUNICIPIO_IBGE) FROM VELDA_FIN.CEP CE JOIN "
               "VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE WHERE CE.CEP = E.CEP) \"CodigoCidadePrestacao\", "
               "D.RAZAO_SOCIAL \"RazaoSocialTomador\", D.ENDERECO \"EnderecoTomador\", D.NUMERO \"NumeroTomador\", "
               "C.DESCRICAO \"DescricaoCidadeTomador\", C.CODIGO_MUNICIPIO_IBGE \"CodigoCidadeTomador\", D.UF "
               "\"UfTomador\", 'BRASIL' \"PaisTomador\", D.TELEFONE \"TelefoneTomador\", VELDA.SO_NUMERO(D.CEP) "
               "\"CepTomador\", D.BAIRRO \"BairroTomador\", VELDA.SO_NUMERO(D.CPF_CNPJ) \"CpfCnpjTomador\", "
               "D.INSCRICAO_ESTADUAL \"InscricaoEstadualTomador\", D.INSCRICAO_MUNICIPAL \"InscricaoMunicipalTomador\", ") +
           QString::fromLatin1(kInscricaoPrestador) +
           QStringLiteral(" \"InscricaoMunicipalPrestador\", E.RAZAO_SOCIAL \"razaoSocialPrestador\", "
                          "S.CODIGO_ATIVIDADE_SERVICO \"CodigoTributacaoMunicipio\", ") +
           QString::fromLatin1(kImpostosRetidos).arg("ValorPis", "ValorCofins", "ValorCsll", "ValorIr", "ValorInss") +
           QStringLiteral(", (SELECT TO_CHAR(SUM(I.QUANTIDADE), 'FM999999990.00') FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE "
                          "I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) \"QuantidadeServicos\", (SELECT "
                          "MAX(I.DESCRICAO) FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
                          "S.SEQUENCIAL_NOTA_SAIDA) \"DiscriminacaoServico\", (SELECT TO_CHAR(MAX(I.VALOR_UNITARIO), "
                          "'FM999999990.00') FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
                          "S.SEQUENCIAL_NOTA_SAIDA) \"ValorUnitarioServico\", (SELECT TO_CHAR(MAX(I.ISS), 'FM990.00') FROM "
                          "VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) "
                          "\"AliquotaISS\", 2 \"IssRetido\", N.ID_NOTA_FISCAL \"idIntegracao\", :DADOS_IMPRESSAO || "
                          "'|Observacao=' || S.OBSERVACOES_CORPO \"dadosimpressao\", N.ID_NOTA_FISCAL") +
           QString::fromLatin1(kJuncoesNFSe);
}

// Same joins and tax block as SqlTagsNFSe, under the names of the detailed layout. Quantity,
// description and unit price are absent because gerarNFSe writes the items as records of their
// own, and the remarks have a column here instead of being appended to the print data. The two
// parameters are the same, the second one coming in with kJuncoesNFSe.
QString SqlTagsNFSeTarvone() {
    return QStringLiteral(
               "SELECT N.NUMERO_DOCUMENTO \"Numerort\", N.SERIE \"codigoseriert\", TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') "
               "\"DataEmissaoRT\", 0 \"NumeroNfd\", N.SERIE \"CodSerieDocumento\", (SELECT "
               "MAX(I.CODIGO_NATUREZA_OPERACAO) FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
               "S.SEQUENCIAL_NOTA_SAIDA) \"CodNaturezaOperacao\", (SELECT MAX(CI.CODIGO_MUNICIPIO_IBGE) FROM "
               "VELDA_FIN.CEP CE JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE WHERE CE.CEP = E.CEP) "
               "\"CodigoCidade\", ") +
           QString::fromLatin1(kInscricaoPrestador) +
           QStringLiteral(
               " \"InscricaoMunicipalEmissor\", TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') \"DataEmissao\", D.RAZAO_SOCIAL "
               "\"RazaoTomador\", D.RAZAO_SOCIAL \"NomeFantasiaTomador\", D.ENDERECO \"EnderecoTomador\", D.NUMERO "
               "\"NumeroEnderecoTomador\", C.DESCRICAO \"CidadeTomador\", D.UF \"EstadoTomador\", 'BRASIL' "
               "\"PaisTomador\", D.TELEFONE \"FoneTomador\", D.TELEFONE \"FaxTomador\", VELDA.SO_NUMERO(D.CEP) "
               "\"CepTomador\", D.BAIRRO \"BairroTomador\", E.EMAIL_FINANCEIRO \"EmailTomador\", D.TIPO_PESSOA "
               "\"tppessoa\", VELDA.SO_NUMERO(D.CPF_CNPJ) \"CpfCnpjTomador\", D.INSCRICAO_ESTADUAL "
               "\"InscricaoEstadualTomador\", D.INSCRICAO_MUNICIPAL \"InscricaoMunicipalTomador\", S.OBSERVACOES_CORPO "
               "\"Observacao\", '' \"RazaoTransportadora\", '' \"CpfCnpjTransportadora\", '' \"EnderecoTransportadora\", ") +
           QString::fromLatin1(kImpostosRetidos).arg("Pis", "Cofins", "Csll", "Irrf", "Inss") +
           QStringLiteral(", '' \"DescDeducoesConstrucao\", 0 \"TotalDeducoesConstrucao\", 'True' \"TributadoNoMunicipio\", "
                          ":DADOS_IMPRESSAO \"DADOSIMPRESSAO\", N.ID_NOTA_FISCAL \"idIntegracao\", N.ID_NOTA_FISCAL") +
           QString::fromLatin1(kJuncoesNFSe);
}

}  // namespace

// Prepares the query and the grid without opening anything; gerenciarNFSe later binds CHAVE and
// opens it, so this has to run first. Notes in situation P or D come already ticked. The model and
// the receivable title are fetched by MAX and MIN subqueries, so a note with several titles still
// fills one row, and a note without a model shows 99.
void TF_eDoc::montaAbaNFSe() {
    Q_NFSe.SQL().Add(QStringLiteral(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, NVL((SELECT MAX(M.CODIGO) FROM "
        "VELDA_FIS.MODELO_DOCUMENTO_EFD M WHERE M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD), '99') MODELO, "
        "N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) "
        "SITUACAO_NOTA, N.CATEGORIA, N.ID_ENTIDADE_DEST, D.RAZAO_SOCIAL NOME_DEST, N.DATA_EMISSAO, N.VALOR_TOTAL, "
        "N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, "
        "S.SEQUENCIAL_NOTA_SAIDA, (SELECT MIN(T.SEQUENCIAL_TITULO_RECEBER) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER "
        "T WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_TITULO_RECEBER, ' ' LINHA_DIGITAVEL "
        "FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL LEFT JOIN "
        "VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST WHERE S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM "
        "VELDA.CLAUSULA_IN WHERE CHAVE = :CHAVE) ORDER BY N.ESPECIE, N.SERIE, S.NOTA_SAIDA"));
    // SEL is a computed expression with no table column behind it. Cached updates let a tick be
    // posted into the dataset, where selecionarNFSe reads it, without a write to the database.
    Q_NFSe.SetCachedUpdates(true);
    // Set in AfterOpen because the fields are there to be formatted once the query is open. It
    // changes the display alone: 1234.5 shows with a thousands separator and two decimals, and the
    // value stays as read.
    Q_NFSe.AfterOpen = [](data::Dataset& d) {
        if (auto* f = d.FindField(QStringLiteral("VALOR_TOTAL"))) f->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
    cxGridNFSeDBTb = new ui::DBGrid(this, QStringLiteral("cxGridNFSeDBTb"), TabSheetNFSe);
    cxGridNFSeDBTb->SetAlign(ui::alClient);
    cxGridNFSeDBTb->SetDataSource(&DS_NFSe);
    // This column is built apart from the list below because it needs the checkbox kind. It shows
    // the 1 or 0 of SEL, and selecionarNFSe takes "1" as ticked.
    ui::DBGridColumn* sel = cxGridNFSeDBTb->Columns.Add();
    sel->FieldName = QStringLiteral("SEL");
    sel->Title.Caption = QStringLiteral("Sel");
    sel->Width = 24;
    sel->Kind = ui::GridColumnKind::CheckBox;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The columns appear in the order of this list. A field of the query that is not listed, such
    // as CODIGO_EMPRESA or SITUACAO, can still be read by name from Q_NFSe.
    for (const Coluna& c : std::initializer_list<Coluna>{{"MODELO", "Mod.", 40},
                                                        {"ESPECIE", "Esp.", 40},
                                                        {"SERIE", "Série", 40},
                                                        {"NUMERO_DOCUMENTO", "Documento", 80},
                                                        {"SITUACAO_NOTA", "Situação", 110},
                                                        {"ID_ENTIDADE_DEST", "Destinatário", 70},
                                                        {"NOME_DEST", "Razão Social", 230},
                                                        {"DATA_EMISSAO", "Emissão", 80},
                                                        {"VALOR_TOTAL", "Valor Total", 90},
                                                        {"ID_NOTA_FISCAL", "ID", 60}}) {
        ui::DBGridColumn* coluna = cxGridNFSeDBTb->Columns.Add();
        coluna->FieldName = QString::fromLatin1(c.campo);
        // The titles hold accents, as in "Série", so they are decoded as UTF-8; fromLatin1 would
        // show two characters for each accented letter. The field names above are plain ASCII,
        // where both decodings agree.
        coluna->Title.Caption = QString::fromUtf8(c.titulo);
        coluna->Width = c.largura;
    }
}

// Despite its name, the argument is bound to CHAVE, the key of a list of note ids in
// VELDA.CLAUSULA_IN, so the caller must have stored the ids under that key. The call blocks in
// ShowModal until the window closes, or returns early with a warning when the key yields no
// service note.
void TF_eDoc::gerenciarNFSe(int id_nota_fiscal) {
    vChaveNFSe = id_nota_fiscal;
    mostraSomenteAba(TabSheetNFSe);
    btnExportaRomaneioExcel->SetVisible(false);
    btnComprovante->SetVisible(false);
    // The query may still be open from an earlier call. Closing it before the key is changed makes
    // Open read the notes of the new key.
    Q_NFSe.Close();
    Q_NFSe.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    GroupBoxEdoc->SetVisible(true);
    // Leaves before the manager connection, the certificate check and the modal window. Past this
    // point Q_NFSe has a current row, which the read of CODIGO_EMPRESA below relies on.
    if (Q_NFSe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mtWarning, {ui::mbOK});
        return;
    }
    configurarConexaoManager(QVariant());
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    if (!Q_Parametros.IsEmpty())
        carregarMotivosContingencia(Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    // The company comes from the current row, the first one after the open, so the whole window
    // follows the sales parameters of that note's company.
    abreParametrosVenda(Q_NFSe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // Having no sales parameters counts the same as UTILIZA_NFE other than 1: Panel1 gives way to
    // the print panel and the form shrinks by Panel1's height. With a Panel1 of 100 the client
    // height becomes 607 - 100 = 507, against 600 in the other branch.
    if (Q_ParametrosVenda.IsEmpty() || Q_ParametrosVenda.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 1) {
        Panel1->SetVisible(false);
        Pnl_Impressao->SetVisible(true);
        SetClientHeight(607 - Panel1->Height());
        btnCancelaFormulario->SetEnabled(false);
    } else {
        Panel1->SetVisible(true);
        Pnl_Impressao->SetVisible(false);
        SetClientHeight(600);
    }
    ShowModal();
    // Runs after the window has closed. Both tests are needed because the query can have been
    // closed or emptied while the window was up.
    if (Q_NFSe.Active() && !Q_NFSe.IsEmpty()) Q_NFSe.Edit();
    // The mode list is rebuilt with a single entry. The index is set after the entry is added,
    // since index 0 does not exist in a cleared list.
    comboModo->ClearItems();
    comboModo->AddItem(QStringLiteral("Normal"));
    comboModo->SetItemIndex(0);
}

// Turns the ticks of the grid into list 1 and returns the query that reads the selection. The
// pointer refers to a member of the form: the caller must not delete it, and the next call closes
// and reopens the same query under any earlier holder.
data::Query* TF_eDoc::selecionarNFSe() {
    // The list is emptied first, also when Q_NFSe is closed; otherwise notes unticked since the
    // last call would stay selected.
    LimpaClausulaIn(1);
    if (Q_NFSe.Active()) {
        // A tick still being edited is posted before the scan, so it counts and the bookmark is
        // taken on a settled row.
        if (Q_NFSe.State() == data::dsEdit || Q_NFSe.State() == data::dsInsert) Q_NFSe.Post();
        // The scan moves the cursor the grid is showing. The bookmark puts the user back on the
        // same row, provided it is still valid afterwards.
        const data::TBookmark marca = Q_NFSe.GetBookmark();
        for (Q_NFSe.First(); !Q_NFSe.Eof(); Q_NFSe.Next())
            if (Q_NFSe.FieldByName(QStringLiteral("SEL"))->AsString() == QLatin1String("1"))
                InsereClausulaIn(1, Q_NFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        if (Q_NFSe.BookmarkValid(marca)) Q_NFSe.GotoBookmark(marca);
    }
    // The selection is the session's own: committed at once, kept for the lists read from it.
    Data_Base().CommitAtOnce();
    // An open query would keep the previous selection, so it is closed and read again, after the
    // list has been filled and committed.
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

// Besides returning the city, this opens Q_Parametros for the active company when it is closed;
// several methods call it for that effect alone. Parameters already open are used as they stand.
// With no parameter row the result is an empty string.
QString TF_eDoc::cidadeNFSe() {
    if (!Q_Parametros.Active()) abreParametros(empresaAtiva());
    return Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString();
}

// The comparison is exact and case-sensitive: "TARVONE" selects the detailed layout, while
// "Tarvone" or a company without parameters gets the generic one.
bool TF_eDoc::cidadeDetalhadaNFSe() {
    return cidadeNFSe() == kCidadeDetalhada;
}

// ---------------------------------------------------------------- TX2

void TF_eDoc::gerarNFSe(TNFe& nfe) {
    // The assignment discards whatever the note's list held. linhas is a reference to that same
    // list, so lines added through it and lines the helpers add through nfe fall into one
    // sequence, in call order.
    nfe.NFe = QStringList{QStringLiteral("INCLUIRRPS")};
    QStringList& linhas = nfe.NFe;
    // Stays invalid when the note has no receivable titles. The two layouts treat that case
    // differently: the generic one binds a blank, the detailed one binds null.
    QVariant dadosImpressao;
    {
        data::Query Q(&Data_Base(), QStringLiteral("Q_DadosImpressaoNFSe"));
        // Folds the note's titles into one line of name=value pairs parted by bars. Titles of
        // 100.00 and 50.50 give ValorTotalLiquido=150.50 and Parcelado as the due date, while a
        // single title gives its own date. An aggregate without GROUP BY returns a row even when
        // nothing matches, so HAVING COUNT(*) > 0 is what makes the result empty for a note
        // without titles.
        Q.SQL().Add(QStringLiteral(
            "SELECT 'NumeroFatura=' || MAX(T.NUMERO_TITULO) || '|ValorTotalLiquido=' || TO_CHAR(SUM(T.VALOR), "
            "'FM999999990.00') || '|DataVencimentoFatura=' || CASE WHEN COUNT(*) = 1 THEN TO_CHAR(MAX(T.DATA_VENCIMENTO), "
            "'DD/MM/YYYY') ELSE 'Parcelado' END || '|PrestacaoServ=xxxxx' || '|ValorExtenso=' || "
            "TRIM(VELDA.EXTENSO(SUM(T.VALOR))) || '|EndCobranca=' || MAX(NVL(CL.ENDERECO_COBRANCA, D.ENDERECO)) "
            "DADOSIMPRESSAO FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON "
            "R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA JOIN VELDA_FIN.TITULO_RECEBER T ON "
            "T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER JOIN VELDA_NFE.NOTA_FISCAL N ON "
            "N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST "
            "LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.ID_ENTIDADE = D.ID_ENTIDADE WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL "
            "HAVING COUNT(*) > 0"));
        Q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nfe.id_nota);
        Q.Open();
        if (!Q.IsEmpty() && !Q.FieldByName(QStringLiteral("DADOSIMPRESSAO"))->IsNull())
            dadosImpressao = Q.FieldByName(QStringLiteral("DADOSIMPRESSAO"))->AsString();
    }
    // In the generic layout the note is a single record: tags, printer and e-mail must all be
    // added before SALVARRPS closes it.
    if (!cidadeDetalhadaNFSe()) {
        data::Query Q(&Data_Base(), QStringLiteral("Q_TagsNFSe"));
        Q.SQL().Add(SqlTagsNFSe());
        // Without titles a single blank is bound, and the column then reads " |Observacao="
        // followed by the note's remarks.
        Q.ParamByName(QStringLiteral("DADOS_IMPRESSAO"))
            ->SetAsString(dadosImpressao.isValid() ? dadosImpressao.toString() : QStringLiteral(" "));
        // This parameter is not visible in SqlTagsNFSe itself; it comes from the WHERE clause at
        // the end of kJuncoesNFSe.
        Q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nfe.id_nota);
        Q.Open();
        adicionaCamposTX2(Q, linhas);
        incluirImpressoraTX2(nfe);
        incluirEmailTX2NFSe(nfe);
        linhas << QStringLiteral("SALVARRPS");
    } else {
        {
            data::Query Q(&Data_Base(), QStringLiteral("Q_TagsNFSeTarvone"));
            Q.SQL().Add(SqlTagsNFSeTarvone());
            // The parameter is set in both cases. Clear makes it null, so a note without titles
            // carries no print data.
            if (dadosImpressao.isValid())
                Q.ParamByName(QStringLiteral("DADOS_IMPRESSAO"))->SetAsString(dadosImpressao.toString());
            else
                Q.ParamByName(QStringLiteral("DADOS_IMPRESSAO"))->Clear();
            Q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nfe.id_nota);
            Q.Open();
            adicionaCamposTX2(Q, linhas);
        }
        // The printer line belongs to the header record and so goes in before SALVARRPS. Unlike
        // the generic layout, this one closes the header first, then lists invoices and services
        // as separate records, and adds the e-mail lines at the very end.
        incluirImpressoraTX2(nfe);
        linhas << QStringLiteral("SALVARRPS");
        {
            data::Query Q(&Data_Base(), QStringLiteral("Q_FaturaNFSe"));
            Q.SQL().Add(QStringLiteral(
                "SELECT TO_CHAR(T.VALOR, 'FM999999990.00') VALOR, T.NUMERO_TITULO, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') "
                "DATA_VENCIMENTO, (SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R2 WHERE "
                "R2.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) CONT FROM VELDA_MAT.NOTA_SAIDA S JOIN "
                "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA JOIN "
                "VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER WHERE "
                "S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"));
            Q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nfe.id_nota);
            Q.Open();
            // CONT is the title count of the note and is the same on each row, so the first row
            // decides. Three titles give three INCLUIRFATURA to SALVARFATURA blocks in due-date
            // order; one title gives none, as its number, value and date are already in the print
            // data.
            if (!Q.IsEmpty() && Q.FieldByName(QStringLiteral("CONT"))->AsInteger() > 1)
                for (; !Q.Eof(); Q.Next())
                    linhas << QStringLiteral("INCLUIRFATURA")
                           << QStringLiteral("NumFatura=") + Q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()
                           << QStringLiteral("VencimentoFatura=") + Q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsString()
                           << QStringLiteral("ValorFatura=") + Q.FieldByName(QStringLiteral("VALOR"))->AsString()
                           << QStringLiteral("SALVARFATURA");
        }
        {
            data::Query Q(&Data_Base(), QStringLiteral("Q_ItensNFSeTarvone"));
            Q.SQL().Add(QStringLiteral(
                "SELECT TO_CHAR(I.QUANTIDADE, 'FM999999990.00') \"Quantidade\", I.DESCRICAO \"Descricao\", "
                "S.CODIGO_ATIVIDADE_SERVICO \"Codatividade\", TO_CHAR(I.VALOR_UNITARIO, 'FM999999990.00') "
                "\"ValorUnitario\", TO_CHAR(I.ISS, 'FM990.00') \"Aliquota\", 'False' \"ImpostoRetido\" FROM "
                "VELDA_MAT.ITEM_NOTA_SERVICO I JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = "
                "I.SEQUENCIAL_NOTA_SAIDA WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
            Q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nfe.id_nota);
            Q.Open();
            // The query stands on its first row after Open, so no First is needed. Each item gets
            // its own block, and the call between the markers adds the fields of the current row.
            // A note without items adds nothing here.
            for (; !Q.Eof(); Q.Next()) {
                linhas << QStringLiteral("INCLUIRSERVICO");
                adicionaCamposTX2(Q, linhas);
                linhas << QStringLiteral("SALVARSERVICO");
            }
        }
        incluirEmailTX2NFSe(nfe);
    }
    // Done last, when the list is complete for either layout. A failed write is swallowed, so the
    // note still goes into the batch with its lines intact.
    try {
        gravaArquivoTX2(nfe);
    } catch (const std::exception&) {
        // The stored copy is for reference only.
    }
}

// Adds at most one line and leaves the list untouched unless the user's preferences are loaded,
// printing is turned on in them and a printer is chosen in the combo.
void TF_eDoc::incluirImpressoraTX2(TNFe& nfe) {
    if (!Q_UsuarioPreferencias.Active() || Q_UsuarioPreferencias.IsEmpty()) return;
    if (Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() != 1) return;
    // Covers both -1, nothing selected, and 0, the first entry, which counts as no printer. The
    // combo only decides whether the line is written; the name comes from the IMPRESSORA
    // preference.
    if (ComboBoxImpressoras->ItemIndex() <= 0) return;
    nfe.NFe << QStringLiteral("IMPRESSORA=") + Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
}

// ---------------------------------------------------------------- send

void TF_eDoc::enviarNFSeDriver(data::Query& selecao) {
    // An exception that escapes the batch, such as a failed post, ends here as a red log line and
    // does not reach the caller. The boletos step and the reselection are then skipped.
    try {
        if (!validaSelecaoNFe(QStringLiteral("E"))) return;
        if (selecao.Active() && !selecao.IsEmpty()) exibirStatusNFSe();
        RichProgresso->Clear();
        enviarLoteNFSe(selecao);
        exibirLog(QString(), ui::clBlack);
        // Must follow the batch, because the replies have by then been recorded and the authorized
        // notes are known. The reselection comes last, so it reflects both steps.
        gerenciaBoletosAutorizados(selecao);
        reselecionarDocumentos(selecao);
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Sends the selected notes in one request, then handles the reply line by line. A failure while
// the batch is built or posted leaves the method, whereas a failure on a reply line is logged and
// the next line is still handled.
void TF_eDoc::enviarLoteNFSe(data::Query& selecao) {
    exibirLog(QStringLiteral("Montando lote de envio NFSe..."), ui::clBlack);
    const QString cidade = cidadeNFSe();
    // The header lines go once, ahead of the notes. The padrao line is left out for the detailed
    // municipality, by the same comparison that makes gerarNFSe choose its layout, so the two
    // tests must stay in step.
    QStringList lote{QStringLiteral("formato=tx2")};
    if (cidade != kCidadeDetalhada) lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + cidade;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TNFe nfe;
        nfe.id_nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        // The note is marked before the post. If no answer arrives the mark is not undone here;
        // resolverNFSe is the path that finds out what became of the note.
        setarSituacaoNFeProcessamento(nfe.id_nota);
        atualizarNumeroNotaGrade(selecao);
        gerarNFSe(nfe);
        // Appends the note's lines one by one, not as a nested list, so the join below yields one
        // flat text with CRLF between lines.
        lote << nfe.NFe;
        exibirLog(QStringLiteral("NFSe ") + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                      QStringLiteral(" adicionada ao lote."),
                  ui::clBlack);
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno..."), ui::clBlack);
    const QString resposta =
        enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfse/envia"), {{QStringLiteral("arquivo"), lote.join(QStringLiteral("\r\n"))}});
    // linha is a copy on purpose: the body replaces the manager's short answer with the full
    // consult line before reading it.
    for (QString linha : LinhasResposta(resposta)) {
        try {
            // The manager already holds this RPS. The line then brings no handle to cut out, so
            // the note is looked up by the RPS number and series quoted in the message. The search
            // ignores case.
            if (linha.toUpper().contains(QLatin1String("ESPDMANNFSEJAEXISTE"))) {
                linha = consultarNFSeJaExistente(linha);
            } else {
                // The handle is the text before the first delimiter: with ";" as delimiter,
                // "4711;ok" gives "4711". A line without one is taken whole. The empty-delimiter
                // test matters because indexOf finds an empty string at position 0, which would
                // make the handle empty.
                const qsizetype p = delimitador.isEmpty() ? -1 : linha.indexOf(delimitador);
                const QString handle = p < 0 ? linha : linha.left(p);
                // A line that starts with the delimiter ends the reading of the whole reply, not
                // just of this line.
                if (handle.isEmpty()) break;
                validaException(linha);
                if (cidade == kCidadeDetalhada) {
                    // The municipality did not return the verification key: the user types it for this note's
                    // own RPS, read from the manager's line of the handle.
                    const TRetornoManager atual = lerRetornoNFSe(consultarNFSePorHandle(handle));
                    TF_eDocSetaChaveNFSe dialogo(this);
                    dialogo.edNFSe->SetText(atual.numero_documento);
                    dialogo.ShowModal();
                    enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfse/resolve"),
                                           {{QStringLiteral("NomeCidade"), kCidadeResolve}, {QStringLiteral("Handle"), handle}});
                }
                // Asked after the resolve post, so that the line read below shows the situation
                // that post left. Both branches now hold a consult line of the same fields.
                linha = consultarNFSePorHandle(handle);
            }
            // Not a repeat of the check above: linha has since been replaced by the consult's
            // reply, which can report an error of its own.
            validaException(linha);
            TRetornoManager r = lerRetornoNFSe(linha);
            gravarRetornoNFSe(r);
            exibirRetornoDocumento(r, QStringLiteral("NFS-e"));
        } catch (const std::exception& e) {
            exibirLog(Mensagem(e), ui::clRed);
            reselecionarDocumentos(selecao);
        }
    }
}

// Turns a consult line into the form gravarRetornoNFSe expects. The line reader leaves the
// integration id in chaveAcesso, and since gerarNFSe sends the note's own id as idIntegracao,
// "1024" there becomes id_documento 1024. With a blank value id_documento is left as the reader
// set it.
TRetornoManager TF_eDoc::lerRetornoNFSe(const QString& linha) {
    TRetornoManager r;
    lerLinhaConsultaManager(linha, 0, r);
    if (!r.chaveAcesso.trimmed().isEmpty()) r.id_documento = r.chaveAcesso.trimmed().toDouble();
    const QString s = r.situacao.toUpper();
    // Both words mean for this unit that the note goes back to typing, so they become the letter
    // D, which leads gravarRetornoNFSe to discard it. Any other situation passes as the reader
    // left it.
    if (s == QLatin1String("REGISTRADA") || s == QLatin1String("PENDENTE")) r.situacao = QStringLiteral("D");
    if (r.descricaoRetorno.isEmpty()) r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// Records the situation by its letter; a letter outside the five changes nothing. For D, the note
// must be discarded in the manager as well as reopened here.
void TF_eDoc::gravarRetornoNFSe(TRetornoManager& r) {
    const QString& s = r.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(r);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(r.id_documento);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(r);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(r.id_documento);
    } else if (s == QLatin1String("D")) {
        // The order matters: if the discard raises, the next line is not reached and the note does
        // not return to typing while the manager may still hold it.
        descartarNFSe(r.id_documento);
        setarSituacaoNFeDigitacao(r.id_documento);
    }
}

// ---------------------------------------------------------------- consults, discard

QString TF_eDoc::consultarNFSePorHandle(const QString& handle) {
    // Asks for the fields of kCamposConsulta, as the other two consults do, so lerRetornoNFSe can
    // read any of the three replies. Changing the field order there affects them all.
    return requisitaManager(QStringLiteral("/ManagerAPIWeb/nfse/consulta?Campos=") + kCamposConsulta +
                            QStringLiteral("&visao=TspdNFSe&Filtro=handle=") + CodificaURL(handle));
}

QString TF_eDoc::consultarNFSePorIntegracao(double id_nota) {
    // The cast avoids scientific notation: QString::number on the double 1234567 would give
    // "1.23457e+06", which matches no id.
    return requisitaManager(QStringLiteral("/ManagerAPIWeb/nfse/consulta?Campos=") + kCamposConsulta +
                            QStringLiteral("&visao=TspdNFSe&Filtro=idintegracao=") + QString::number(qint64(id_nota)));
}

QString TF_eDoc::consultarNFSePorRps(const QString& cnpj, const QString& numero, const QString& serie) {
    // The plus signs stand for spaces in the query string and are written as they are, while the
    // values are encoded one by one, so a character in a series can't break the filter. The CNPJ
    // is needed because number and series can repeat between companies.
    return requisitaManager(QStringLiteral("/ManagerAPIWeb/nfse/consulta?Campos=") + kCamposConsulta +
                            QStringLiteral("&Visao=TspdNFSe&Filtro=cnpj=") + CodificaURL(cnpj) +
                            QStringLiteral("+and+nrps=") + CodificaURL(numero) + QStringLiteral("+and+serie=") +
                            CodificaURL(serie));
}

QString TF_eDoc::consultarNFSeJaExistente(const QString& linha) {
    cidadeNFSe();  // the company's parameters, open
    // Returns the text between a marker and the next closing parenthesis: from "rps(123) série(1)"
    // it yields "123" and "1". A missing marker gives an empty string, a missing parenthesis the
    // rest of the line. The search is case-sensitive, so linha must come in its original case and
    // not capitalized.
    auto entre = [&linha](const QString& abre) {
        const qsizetype p = linha.indexOf(abre);
        if (p < 0) return QString();
        const qsizetype inicio = p + abre.size();
        const qsizetype fim = linha.indexOf(QLatin1Char(')'), inicio);
        return fim < 0 ? linha.mid(inicio) : linha.mid(inicio, fim - inicio);
    };
    return consultarNFSePorRps(Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString(), entre(QStringLiteral("rps(")),
                               entre(QStringLiteral("série(")));
}

// Finds the manager's handle of a note from the company's CNPJ and the note's id, asking for one
// row and one field, so the trimmed reply is the handle itself. A note that isn't found raises an
// exception instead of returning an empty handle, which stops discard and e-mail before their
// posts.
QString TF_eDoc::buscaHandleNFSe(double id_nota) {
    cidadeNFSe();  // the company's parameters, open
    const QString cnpj = Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString();
    const QString id = QString::number(qint64(id_nota));
    const QString resposta =
        requisitaManager(QStringLiteral("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=") +
                         CodificaURL(cnpj) + QStringLiteral("+and+idintegracao=") + id);
    if (resposta.toUpper().contains(QLatin1String("NENHUM")))
        throw rtl::Exception(QStringLiteral("NFSe não encontrada no Manager e-Doc! CNPJ ") + cnpj +
                             QStringLiteral("Código Integração: ") + id);
    return resposta.trimmed();
}

void TF_eDoc::descartarNFSe(double id_nota) {
    try {
        // The discard works by handle, so the note's id is first exchanged for it. A failed
        // lookup, a failed post and a refused discard all end in the handler below.
        const QString handle = buscaHandleNFSe(id_nota);
        validaException(enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfse/descarta"),
                                               {{QStringLiteral("NomeCidade"), kCidadeDescarte},
                                                {QStringLiteral("handle"), handle}}));
    } catch (const std::exception& e) {
        // The original message is appended to the new one, so the log shows both the failed step
        // and its cause. The exception goes on to gravarRetornoNFSe, which then leaves the note's
        // situation alone.
        throw rtl::Exception(QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + Mensagem(e));
    }
}

// ---------------------------------------------------------------- resolve

void TF_eDoc::resolverNFSeDriver(data::Query& selecao) {
    // Same frame as enviarNFSeDriver, with R as the selection check and no boletos step. Errors
    // tied to one note are handled inside resolverNFSe; what arrives here stopped the whole run.
    try {
        if (!validaSelecaoNFe(QStringLiteral("R"))) return;
        if (selecao.Active() && !selecao.IsEmpty()) exibirStatusNFSe();
        RichProgresso->Clear();
        resolverNFSe(selecao);
        exibirLog(QString(), ui::clBlack);
        reselecionarDocumentos(selecao);
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Asks the manager for each selected note, by integration id and then by RPS. A note found is
// recorded as the manager reports it, and one missing from both answers goes back to typing.
void TF_eDoc::resolverNFSe(data::Query& selecao) {
    cidadeNFSe();  // the company's parameters, open
    exibirLog(QStringLiteral("Resolvendo..."), ui::clBlack);
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        try {
            exibirLog(QStringLiteral("NFSe ") + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), ui::clBlack);
            exibirLog(QStringLiteral("Consultando primeira tentativa..."), ui::clBlack);
            // A consult that got no reply raises here: the note stays as it is.
            QString resposta = consultarNFSePorIntegracao(id);
            // An error reply has to be stopped here. It would not contain "NENHUM", so the test
            // further down would take it for a found note and try to read it.
            validaException(resposta);
            // The second consult searches by CNPJ, number and series, which can find a note whose
            // integration id the manager doesn't match.
            if (resposta.toUpper().contains(QLatin1String("NENHUM"))) {
                exibirLog(QStringLiteral("  NFSe não localizada..."), ui::clBlack);
                exibirLog(QStringLiteral("Consultando segunda tentativa......"), ui::clBlack);
                resposta = consultarNFSePorRps(Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString(),
                                               selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                                               selecao.FieldByName(QStringLiteral("SERIE"))->AsString());
                validaException(resposta);
            }
            // Tested again because resposta may now hold the second consult's reply.
            if (!resposta.toUpper().contains(QLatin1String("NENHUM"))) {
                exibirLog(QStringLiteral("Resolvendo NFSe..."), ui::clBlack);
                TRetornoManager r = lerRetornoNFSe(resposta);
                gravarRetornoNFSe(r);
                exibirRetornoDocumento(r, QStringLiteral("NFS-e"));
            } else {
                // Reached only when both consults answered and neither found the note. A consult
                // that fails goes to the handler instead, so a note isn't reopened for sending
                // just because the manager was out of reach.
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("  NFSe não localizada, envie-a novamente..."), ui::clBlack);
            }
        } catch (const std::exception& e) {
            // The error stays with this note and the loop goes on to the next one.
            exibirLog(Mensagem(e), ui::clRed);
            reselecionarDocumentos(selecao);
        }
    }
}

void TF_eDoc::exibirStatusNFSe() {
    // The button doubles as a flag: it is disabled right below, so while it stays disabled further
    // sends and resolves skip this setup.
    if (!btnAtualizaStatus->Enabled()) return;
    btnAtualizaStatus->SetEnabled(false);
    verificaCertificadoVencido(QString());
    lblAmbiente->SetCaption(QStringLiteral("Produção"));
    // Entry 0 is the normal mode. The combo is locked and the contingency reason hidden, so no
    // other mode can be picked for service notes.
    comboModo->SetItemIndex(0);
    comboModo->SetEnabled(false);
    GroupBoxMotivoContingencia->SetVisible(false);
    lblSefaz->SetCaption(QStringLiteral("-"));
    lblScan->SetCaption(QStringLiteral("-"));
    // With the timer off, a periodic refresh can't replace the fixed captions set above.
    TimerAtualizaStatus->SetEnabled(false);
}

// ---------------------------------------------------------------- e-mail

void TF_eDoc::gerenciaReenvioemailsNFSe(data::Query& selecao) {
    // The result is not used, so an unfit selection can stop the resend only by an exception,
    // before the user is asked.
    verificaSelecaoReenviarEmailNFSe(selecao);
    if (ui::MessageDlg(QStringLiteral("Deseja reenviar o email da NFS-e?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    RichProgresso->Clear();
    // The buttons are held off during the loop. enviarEmailNFSe logs failures of its lookup and
    // posts itself, so one failed note doesn't keep the others from being sent or the buttons from
    // being restored.
    habilitarBotoes(false, false);
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        enviarEmailNFSe(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(),
                        selecao.FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                        selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                        selecao.FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
    habilitarBotoes(true, true);
}

// Sends one post per registered address of the recipient, not one mail to all. An error at one
// address ends the remaining addresses of this note, and the caller goes on with the next note.
void TF_eDoc::enviarEmailNFSe(double id_nota, const QString& nome, const QString& numero, double id_entidade) {
    cidadeNFSe();  // the company's parameters, open
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        data::Query Q_email(&Data_Base(), QStringLiteral("Q_email"));
        // DISTINCT keeps an address registered twice from receiving the same note twice. Just the
        // addresses of type FA are used.
        Q_email.SQL().Add(QStringLiteral("SELECT DISTINCT EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = "
                                         ":id_entidade AND TIPO_MAIL = 'FA' ORDER BY EMAIL"));
        Q_email.ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(id_entidade);
        Q_email.Open();
        // No address is not treated as an error: it is logged in red with the recipient and the
        // note, and nothing is posted.
        if (Q_email.IsEmpty()) {
            exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", nota :") +
                          numero,
                      ui::clRed);
            return;
        }
        for (; !Q_email.Eof(); Q_email.Next()) {
            // CNPJ is read from Q_Parametros, which the call at the top of the method has opened.
            // The handle lookup raises when the manager doesn't have the note, so no mail is
            // requested for it.
            const QList<QPair<QString, QString>> campos = {
                {QStringLiteral("EmailTomador"), Q_email.FieldByName(QStringLiteral("EMAIL"))->AsString()},
                {QStringLiteral("Handle"), buscaHandleNFSe(id_nota)},
                {QStringLiteral("CNPJ"), Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString()},
                {QStringLiteral("NomeCidade"), cidadeNFSe()},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), QStringLiteral("Envio de Nota de Serviço Eletronica - ") + numero},
                {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero "
                                                         "documento: ") +
                                              numero}};
            exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            const QString resposta = enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfse/email"), campos);
            exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            // Checked before the green line is written, so a refused mail is logged in red by the
            // handler and not reported as sent.
            validaException(resposta);
            exibirLog(resposta + QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + nome, ui::clGreen);
        }
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        exibirLog(Mensagem(e), ui::clRed);
    }
}
