/*
 * Turns a typed number range into a voiding request and stores it only once the reply accepts it.
 * The save button leads through inutiliza, which checks the fields, to inutilizarFaixa, which
 * picks the NF-e component or a form post to the document manager by the kind of document and the
 * company's parameters. Both routes end in gravaInutilizacao, which adds the protocol to the entry
 * row and commits it. Until then the row lives only in cached updates, and reabre empties it. The
 * kind must be set before FormShow, because it selects the history that is read.
 */
#include "edoc/dialogs/U_Inutilizacao_eDoc.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// A reply with neither a refusal word nor the accepted mark is raised as an error too, so an
// unknown answer never counts as a voiding. EXCEPTION is matched only in capitals, REJEICAO in any
// case.
void ValidaRetornoInutilizacaoManager(const QString& retorno) {
    if (!retorno.contains(QLatin1String("EXCEPTION")) && !retorno.toUpper().contains(QLatin1String("REJEICAO")) &&
        retorno.contains(QLatin1String("|102|")))
        return;
    // Two leading items come before the error text. In "EXCEPTION,EspdX,Sem acesso" the commas
    // stand at 9 and 15, so the text raised starts at 16: "Sem acesso". With fewer than two commas
    // the whole reply is raised.
    const qsizetype primeira = retorno.indexOf(QLatin1Char(','));
    const qsizetype segunda = primeira < 0 ? -1 : retorno.indexOf(QLatin1Char(','), primeira + 1);
    throw rtl::Exception(segunda < 0 ? retorno : retorno.mid(segunda + 1));
}

// Judges only the transport: below status 400 the body comes back as it is, and the caller must
// still pass it to ValidaRetornoInutilizacaoManager to learn whether the voiding was accepted.
QString PostaInutilizacaoManager(net::HttpClient& cliente, const QString& url, const QString& cookie,
                                 const QStringList& pares, int tempoLimiteMs) {
    net::HttpRequest r;
    r.url = url;
    r.method = "POST";
    r.timeoutMs = tempoLimiteMs;
    // Connecting may use at most 15 seconds of the limit: 60000 gives 15000, while a limit of 2000
    // is used whole.
    r.connectTimeoutMs = std::min(tempoLimiteMs, 15000);
    r.headers.append({QByteArrayLiteral("Cookie"), cookie.toUtf8()});
    r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
    // The pairs are only joined here. Encoding the joined text would also change the "=" and "&"
    // that separate the fields.
    r.body = pares.join(QLatin1Char('&')).toLatin1();
    const net::HttpResponse resposta = cliente.Execute(r);
    if (resposta.status >= 400) throw rtl::Exception(QStringLiteral("HTTP/1.1 %1").arg(resposta.status));
    return resposta.Text();
}

namespace {

// The caption has to be set before the bounds, because the width passed on is the one the label
// has by then.
ui::Label* Rotulo(ui::Form* f, ui::Control* pai, const char* nome, const QString& texto, int x, int y) {
    auto* l = new ui::Label(f, QString::fromLatin1(nome), pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, l->Width(), 13);  // as wide as its caption, clear of the edit beside it
    return l;
}

}  // namespace

// Builds the controls, the SQL and the event wiring, but opens neither query itself. That waits
// for FormShow, when the kind of document has been set.
TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Inutilizacao_eDoc")),
      Q_Inutilizacoes(&Data_Base(), QStringLiteral("Q_Inutilizacoes")),
      Q_inutilizacaoEdoc(&Data_Base(), QStringLiteral("Q_inutilizacaoEdoc")),
      U_inutilizacaoEdoc(QStringLiteral("U_inutilizacaoEdoc")),
      DS_Inutilizacoes(&Q_Inutilizacoes, QStringLiteral("DS_Inutilizacoes")),
      DS_inutilizacaoEdoc(&Q_inutilizacaoEdoc, QStringLiteral("DS_inutilizacaoEdoc")) {
    SetCaption(QStringLiteral("Inutilização"));
    SetClientWidth(640);
    SetClientHeight(400);
    // There is no separate "new" or plain "save" here: the one action left is the voiding, and
    // only its acceptance writes the row.
    B_Novo->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Inutilizar"));
    B_Grava->SetHint(QStringLiteral("Inutiliza faixa de numeração"));

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetBounds(0, 41, 640, 109);  // under the tool bar and its separator
    auto edita = [this](const char* nome, const char* campo, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, QString::fromLatin1(nome), Panel1);
        e->SetBounds(x, y, largura, 21);
        e->SetDataSource(&DS_inutilizacaoEdoc);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    Rotulo(this, Panel1, "Label1", QStringLiteral("Série"), 8, 8);
    DBEdit1 = edita("DBEdit1", "SERIE", 100, 4, 50);
    Rotulo(this, Panel1, "Label5", QStringLiteral("Operação"), 200, 8);
    cmbOperacao = new ui::ComboBox(this, QStringLiteral("cmbOperacao"), Panel1);
    cmbOperacao->SetBounds(280, 4, 120, 21);
    cmbOperacao->SetStyle(ui::csDropDownList);
    cmbOperacao->SetItems({QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saída")});
    cmbOperacao->SetItemIndex(1);
    // Only the list chooses: typed keys are dropped.
    cmbOperacao->OnKeyPress = [](ui::Control&, QChar& key) { key = QChar(); };
    // Arrow keys do not arrive as characters, so the key press handler alone would still let them
    // move the selection.
    cmbOperacao->OnKeyDown = [](ui::Control&, int& key, ui::TShiftState) { key = 0; };
    Rotulo(this, Panel1, "Label2", QStringLiteral("Faixa Inicial"), 8, 32);
    DBEdit2 = edita("DBEdit2", "NUMERO_INICIAL", 100, 28, 90);
    Rotulo(this, Panel1, "Label3", QStringLiteral("Faixa Final"), 200, 32);
    DBEdit3 = edita("DBEdit3", "NUMERO_FINAL", 280, 28, 90);
    Rotulo(this, Panel1, "Label4", QStringLiteral("Motivo"), 8, 56);
    DBEdit4 = edita("DBEdit4", "MOTIVO", 100, 52, 530);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(0, 150, 640, 250);
    DBGrid1->SetDataSource(&DS_Inutilizacoes);
    DBGrid1->SetReadOnly(true);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SERIE", "Série"},
             {"NUMERO_INICIAL", "Faixa Inicial"},
             {"NUMERO_FINAL", "Faixa Final"},
             {"MOTIVO_FORMATADO", "Motivo"},
             {"DATA_CRIACAO", "Data"},
             {"NUMERO_PROTOCOLO", "Protocolo"},
             {"USUARIO_CRIACAO", "Usuário"},
             {"INDICADOR_OPERACAO", "Operação"}}) {
        ui::DBGridColumn* c = DBGrid1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        // The titles carry accents and are read as UTF-8; the column names above are plain ASCII.
        c->Title.Caption = QString::fromUtf8(titulo);
    }

    // NF-e voidings of the company, or its NFS-e voidings (those of its NFS-e series).
    const QString colunas = QStringLiteral(
        "I.ID_INUTILIZACAO_NFE, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, I.DATA_CRIACAO, I.USUARIO_CRIACAO, I.MOTIVO, "
        "I.CODIGO_EMPRESA, I.NUMERO_PROTOCOLO, I.INDICADOR_OPERACAO, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO");
    // The kind parameter switches on exactly one half of the union: 0 reads the first, any other
    // value the second, which also limits the rows to the company's NFS-e series. The constant 'M'
    // only fills the MENSAGEIRO column so that both halves have the same shape. Rows without a
    // protocol stay out, and the id orders rows created at the same moment.
    Q_Inutilizacoes.SQL().Add(
        QStringLiteral("SELECT * FROM (SELECT ") + colunas +
        QStringLiteral(", P.MENSAGEIRO FROM VELDA_MAT.INUTILIZACAO_NFE I LEFT JOIN VELDA_NFE.PARAMETROS P ON "
                       "P.CODIGO_EMPRESA = I.CODIGO_EMPRESA WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
                       "I.NUMERO_PROTOCOLO IS NOT NULL AND :NOTA_SERVICO_ELETRONICA = 0 UNION ALL SELECT ") +
        colunas +
        QStringLiteral(", 'M' FROM VELDA_MAT.INUTILIZACAO_NFE I JOIN VELDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = "
                       "I.CODIGO_EMPRESA WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA AND I.NUMERO_PROTOCOLO IS NOT NULL "
                       "AND I.SERIE = V.SERIE_NFSE AND :NOTA_SERVICO_ELETRONICA <> 0) ORDER BY DATA_CRIACAO DESC, "
                       "ID_INUTILIZACAO_NFE DESC"));
    Q_inutilizacaoEdoc.SQL().Add(QStringLiteral(
        "SELECT ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, SUBSTR(MOTIVO, 1, 60) MOTIVO, CODIGO_EMPRESA, "
        "NUMERO_PROTOCOLO, INDICADOR_OPERACAO FROM VELDA_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE = "
        ":ID_INUTILIZACAO_NFE"));
    // Date and user come from the database session, not from the row, so the entry query has no
    // fields for them.
    U_inutilizacaoEdoc.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, "
        "USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO) VALUES (:ID_INUTILIZACAO_NFE, "
        ":SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO, :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, "
        ":INDICADOR_OPERACAO)"));
    // With cached updates, Post keeps the row in memory. Nothing reaches the table until
    // gravaInutilizacao applies it, so a refused voiding leaves no record.
    Q_inutilizacaoEdoc.SetCachedUpdates(true);
    Q_inutilizacaoEdoc.SetUpdateObject(&U_inutilizacaoEdoc);
    Q_inutilizacaoEdoc.AfterInsert = [this](data::Dataset& d) { Q_inutilizacaoEdocAfterInsert(d); };
    Create();
}

// Reads the history again and discards whatever the entry row holds. Take what is still needed
// from that row before calling this.
void TF_Inutilizacao_eDoc::reabre() {
    Q_Inutilizacoes.Close();
    Q_Inutilizacoes.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaAtual());
    Q_Inutilizacoes.ParamByName(QStringLiteral("NOTA_SERVICO_ELETRONICA"))->SetAsFloat(nota_servico_eletronica);
    Q_Inutilizacoes.Open();
    Q_inutilizacaoEdoc.Close();
    // Comparing the id with null matches no row in SQL, so the entry query opens empty and ready
    // for another range.
    Q_inutilizacaoEdoc.ParamByName(QStringLiteral("ID_INUTILIZACAO_NFE"))->Clear();
    Q_inutilizacaoEdoc.Open();
}

void TF_Inutilizacao_eDoc::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    reabre();
}

// The id is drawn when the row is inserted, not when it is saved, so a voiding that is refused or
// given up still uses up a sequence number.
void TF_Inutilizacao_eDoc::Q_inutilizacaoEdocAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_INUTILIZACAO_NFE"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_INUTILIZACAO_NFE")));
    // The position in the list is the stored code: 0 for "Entrada", 1 for "Saída".
    d.FieldByName(QStringLiteral("INDICADOR_OPERACAO"))->SetAsInteger(cmbOperacao->ItemIndex());
}

// The inherited save is not called. The row must reach the table only through gravaInutilizacao,
// after the reply was accepted.
void TF_Inutilizacao_eDoc::B_GravaClick(ui::Component&) {
    // Runs before the question, so that inutiliza reads the fields after the exit handling is
    // done.
    ExecutaOnExit();
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        inutiliza();
}

// Checks the entry row and then sends it. Each refusal shows its message and aborts, so a later
// check can rely on the earlier ones: the comparison of the two numbers never meets a null.
void TF_Inutilizacao_eDoc::inutiliza() {
    auto campo = [this](const char* nome) { return Q_inutilizacaoEdoc.FieldByName(QString::fromLatin1(nome)); };
    auto recusa = [](const QString& mensagem, ui::TMsgDlgType tipo) {
        ui::MessageDlg(mensagem, tipo, {ui::mbOK});
        rtl::Abort();
    };
    if (campo("NUMERO_INICIAL")->IsNull()) recusa(QStringLiteral("O Campo faixa inicial deve ser preenchido!"), ui::mtError);
    if (campo("NUMERO_FINAL")->IsNull()) recusa(QStringLiteral("O Campo faixa final deve ser preenchido!"), ui::mtError);
    if (campo("SERIE")->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("O Campo Série deve ser preenchido!"), ui::mtError);
    // Equal ends are allowed: 10 to 10 voids the single number 10.
    if (campo("NUMERO_FINAL")->AsFloat() < campo("NUMERO_INICIAL")->AsFloat())
        recusa(QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"), ui::mtWarning);
    // Counts the characters as typed, blanks included: 15 pass, 14 are refused.
    if (DBEdit4->Text().size() < 15)
        recusa(QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"), ui::mtError);
    try {
        campo("CODIGO_EMPRESA")->SetAsInteger(EmpresaAtual());
        inutilizarFaixa(campo("NUMERO_INICIAL")->AsString(), campo("NUMERO_FINAL")->AsString(), EmpresaAtual(),
                        campo("SERIE")->AsString(), DBEdit4->Text());
    } catch (const rtl::EAbort&) {
        // An abort has already told the user why, so it goes on unchanged instead of being wrapped
        // in a second message.
        throw;
    } catch (const std::exception& e) {
        // inutilizarFaixa shows its own errors and returns, so what arrives here was raised
        // outside it, for example while setting the company on the row.
        throw rtl::Exception(QStringLiteral("Problemas ao Inutilizar numeração!\r") + QString::fromUtf8(e.what()));
    }
}

// Reads the company's access data, sends the range and, on acceptance, records it. Failures are
// shown here and not passed on; the caller returns normally after a refusal.
void TF_Inutilizacao_eDoc::inutilizarFaixa(const QString& inicial, const QString& final_, double empresa,
                                           const QString& serie, const QString& motivo) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral(
            "SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, "
            "P.MENSAGEIRO, VELDA.SO_NUMERO(M.CGC) CNPJ FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA M ON "
            "M.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        Q.Open();
        auto valor = [&Q](const char* nome) { return Q.FieldByName(QString::fromLatin1(nome))->AsString(); };
        // NFS-e always goes through the manager. NF-e does so only when the company's MENSAGEIRO
        // is "M".
        const bool manager = nota_servico_eletronica != 0 || valor("MENSAGEIRO") == QLatin1String("M");
        if (!manager) {
            // The NF-e component of the back end of companies not served by the document manager.
            TF_eDoc_Nativo* nativo = qobject_cast<TF_eDoc_Nativo*>(Owner());
            // Declared outside the condition so that a component made here lives until its result
            // has been used. When the owner already is such a component, it is borrowed and not
            // destroyed.
            std::unique_ptr<TF_eDoc_Nativo> proprio;
            if (!nativo) {
                proprio = std::make_unique<TF_eDoc_Nativo>(nullptr);
                nativo = proprio.get();
            }
            // The final number is passed before the initial one; swapping the two would compile
            // just as well.
            const TRetornoManager r = nativo->InutilizarNFe(valor("ANO"), valor("CNPJ"), motivo, final_.toInt(),
                                                            inicial.toInt(), serie, QStringLiteral("55"));
            ui::MessageDlg(r.codigoRetorno + QStringLiteral(" - ") + r.descricaoRetorno, ui::mtInformation, {ui::mbOK});
            if (r.codigoRetorno == QLatin1String("102")) {
                // The id is taken before recording, because gravaInutilizacao ends in reabre,
                // which closes the query and drops the row. The XML comes last, since its UPDATE
                // needs the committed row.
                const double id = Q_inutilizacaoEdoc.FieldByName(QStringLiteral("ID_INUTILIZACAO_NFE"))->AsFloat();
                gravaInutilizacao(r.protocolo);
                gravarXmlInutilizacao(id, r.XML.join(QStringLiteral("\r\n")));
            }
            return;
        }
        const QString cookie = QStringLiteral("ManagerAPIWeb=cnpj=") + valor("CNPJ") + QStringLiteral("&grupo=") +
                               valor("EDOC_GRUPO") + QStringLiteral("&usuario=") + valor("EDOC_USUARIO") +
                               QStringLiteral("&senha=") + valor("EDOC_SENHA") + QStringLiteral(";");
        ServerURL = QStringLiteral("http://") + valor("EDOC_HOST") + QLatin1Char(':') + valor("EDOC_PORTA");
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("Grupo"), valor("EDOC_GRUPO")}, {QStringLiteral("CNPJ"), valor("CNPJ")},
            {QStringLiteral("Ano"), valor("ANO")},          {QStringLiteral("Serie"), serie},
            {QStringLiteral("NFIni"), inicial},             {QStringLiteral("NFFin"), final_},
            {QStringLiteral("Justificativa"), motivo}};
        QStringList pares;
        // Each value is encoded on its own before the lines are joined, so an "&" inside the
        // reason cannot start a new field. Series 1 with 10 to 12 gives Serie=1, NFIni=10 and
        // NFFin=12.
        for (const auto& [nome, v] : campos) pares << nome + QLatin1Char('=') + CodificaURL(v);
        const QString retorno = PostaInutilizacaoManager(
            IdHTTP1,
            ServerURL + (nota_servico_eletronica != 0 ? QStringLiteral("/ManagerAPIWeb/nfse/inutiliza")
                                                      : QStringLiteral("/ManagerAPIWeb/nfe/inutiliza")),
            cookie, pares, TempoLimiteMs);
        // Raises unless the reply is an acceptance, so the next line, which records the voiding,
        // is reached only with an accepted reply.
        validaException(retorno);
        validaRetornoInutilizacao(retorno);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // After a refused reply the entry row has not been reopened, so the typed range is still
        // there for another try.
        ui::MessageDlg(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + QString::fromUtf8(e.what()),
                       ui::mtError, {ui::mbOK});
    }
}

void TF_Inutilizacao_eDoc::validaException(const QString& retorno) {
    ValidaRetornoInutilizacaoManager(retorno);
}

// Splits an accepted reply into protocol and message and records it. "135|102|OK,Homologada"
// becomes "135 102 OK,Homologada": the text up to the first blank, 135, is the protocol, and the
// message is what follows the first comma of the rest, "Homologada". It does not test for
// acceptance; validaException must have run before.
void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const QString& retorno) {
    QString texto = retorno.trimmed();
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    const qsizetype branco = texto.indexOf(QLatin1Char(' '));
    const QString protocolo = branco < 0 ? texto : texto.left(branco);
    const QString resto = branco < 0 ? QString() : texto.mid(branco + 1);
    // Without a comma the search gives -1, so the cut starts at 0 and the whole rest is the
    // message.
    const QString mensagem = resto.mid(resto.indexOf(QLatin1Char(',')) + 1);
    setarProtocolo(protocolo);
    setarRetorno(mensagem);
    // Recorded before the message box opens, so the commit does not wait for the user to close it.
    gravaInutilizacao(protocolo);
    ui::MessageDlg(mensagem, ui::mtInformation, {ui::mbOK});
    reabre();
}

// The protocol has to be in the row before it is posted and applied, since the history lists only
// rows that have one. The reload comes after the commit, because it discards the entry row.
void TF_Inutilizacao_eDoc::gravaInutilizacao(const QString& protocolo) {
    Q_inutilizacaoEdoc.Edit();
    Q_inutilizacaoEdoc.FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->SetAsString(protocolo);
    Q_inutilizacaoEdoc.Post();
    Q_inutilizacaoEdoc.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_inutilizacaoEdoc});
    reabre();
}

// Runs in its own transaction after the row was committed. If it fails, the recorded voiding stays
// and only the XML is lacking; the error raised here is shown by inutilizarFaixa.
void TF_Inutilizacao_eDoc::gravarXmlInutilizacao(double id_inutilizacao, const QString& xml) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("UPDATE VELDA_MAT.INUTILIZACAO_NFE SET XML = :XML WHERE ID_INUTILIZACAO_NFE = :ID"));
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_inutilizacao);
        Q.ExecSQL();
        Data_Base().CommitAtOnce();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar o XML da inutilizacao!\r") + QString::fromUtf8(e.what()));
    }
}
