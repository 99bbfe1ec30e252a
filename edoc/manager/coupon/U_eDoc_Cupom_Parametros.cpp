// TF_eDoc for a point-of-sale caller: the manager's login from the point of sale's parameters, the
// NFC-e and NF-e service status, the manager's emission mode and the emission type of the points of sale.

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

const char* const kSqlParametrosNFCe =
    "SELECT P.CODIGO_EMPRESA, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, "
    "P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, P.VERSAO_XML_NFCE, P.VERSAO_XML, "
    "VELDA_PDV.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, D.NFCE_IMPRESSORA, D.FORMA_IMPRESSAO, "
    "D.SERIE_NOTA, V.SERIE_NFE, D.CONTINGENCIA_FORMA, "
    "CASE WHEN NVL(D.TIPO_EMISSAO_CONTINGENCIA, 0) = 0 THEN 9 ELSE D.TIPO_EMISSAO_CONTINGENCIA END "
    "TIPO_EMISSAO_CONTINGENCIA, "
    "NVL(D.CONTINGENCIA_MOTIVO, 'Contingência OFFLINE configurada automaticamente pelo sistema') "
    "CONTINGENCIA_MOTIVO, D.SEQUENCIAL_PDV, P.IDENTIFICACAO_AMBIENTE_NFCE "
    "FROM VELDA_PDV.PARAMETROS P JOIN VELDA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "JOIN VELDA_PDV.PDV D ON D.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_PDV.PARAMETROS_VENDA V ON V.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "WHERE P.CODIGO_EMPRESA = :EMPRESA AND (D.SEQUENCIAL_PDV = :PDV OR :TODOS = 1) ORDER BY D.SEQUENCIAL_PDV";

// Every "|" and ";" as a blank, trimmed.
QString Limpo(QString texto) {
    // Separators become blanks instead of vanishing, so words they divided stay apart: "|A;B;"
    // gives "A B".
    texto.replace(QLatin1Char('|'), QLatin1Char(' '));
    texto.replace(QLatin1Char(';'), QLatin1Char(' '));
    return texto.trimmed();
}

// What follows the marker (and that many characters more); the text itself when the marker is absent.
QString Depois(const QString& texto, const QString& marca, int saltar = 0) {
    // With the marker "X=", "aX=1; Ok" and saltar 3, p is 1 and the cut starts at 1 + 2 + 3 = 6,
    // which leaves "Ok". A skip past the end yields an empty string, and saltar has no effect when
    // the marker is absent.
    const qsizetype p = texto.indexOf(marca);
    return p < 0 ? texto : texto.mid(p + marca.size() + saltar);
}

// The text before the first marker, or the whole text when the marker is absent, so a truncated
// reply still gives a value.
QString Antes(const QString& texto, const QString& marca) {
    const qsizetype p = texto.indexOf(marca);
    return p < 0 ? texto : texto.left(p);
}

// Reads the manager's reply from left to right, dropping what has been read before looking for the
// next marker. The order AMBIENTE, MODOATUAL, SCAN, NORMAL therefore matters: a field taken out of
// turn would be cut away before it is read. With "AMBIENTE=2|MODOATUAL=Normal|NORMAL=..." the
// NFC-e reading gives Ambiente "2" and Modo 0.
void LeStatus(const QString& resposta, TStatusNFCe& status, bool nfe) {
    // Line breaks become blanks first, so a value split over lines reads as one piece.
    QString texto = QString(resposta).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
    texto = Depois(texto, QStringLiteral("AMBIENTE="));
    status.Ambiente = Limpo(Antes(texto, QStringLiteral("MODOATUAL")));
    texto = Depois(texto, QStringLiteral("MODOATUAL="));
    // Mode names compared ignoring case: the manager also writes "NORMAL".
    const QString modo = Limpo(Antes(texto, nfe ? QStringLiteral("SCAN=") : QStringLiteral("NORMAL="))).toUpper();
    // A mode outside this list leaves status.Modo as the caller passed it. SVCAN, EPEC and SVCRS
    // count only for the NF-e; in an NFC-e reply they change nothing.
    if (modo == QLatin1String("NORMAL"))
        status.Modo = 0;
    else if (modo == QLatin1String("FSDA") || modo == QLatin1String("FS"))
        status.Modo = 1;
    else if (modo == QLatin1String("DPEC"))
        status.Modo = 2;
    else if (modo == QLatin1String("SCAN"))
        status.Modo = 3;
    else if (nfe && (modo == QLatin1String("SVCAN") || modo == QLatin1String("EPEC")))
        status.Modo = 4;
    else if (nfe && modo == QLatin1String("SVCRS"))
        status.Modo = 5;
    // The two services put a different number of characters between a marker and its description,
    // so the skip depends on nfe. With 3, "NORMAL=1; Ok" gives "Ok".
    const int salto = nfe ? 12 : 3;
    texto = Depois(texto, QStringLiteral("SCAN="), salto);
    status.SitScan = Limpo(Antes(texto, QStringLiteral("NORMAL=")));
    texto = Depois(texto, QStringLiteral("NORMAL="), salto);
    // What follows "[Estatística]" is left out; without that heading the rest of the reply is
    // taken.
    status.SitSefaz = Limpo(Antes(texto, QStringLiteral("[Estatística]")));
}

}  // namespace

// Picks the database for a connection type. Only tcDBE needs ConexaoPDV to be set beforehand, and
// its absence throws here, before any statement is built; other types share Data_Base(). The
// caller gets a reference and must not free it.
data::Database& TF_eDoc::BancoDoTipo(TTipoConexao conexao) {
    if (conexao == tcDBE) {
        if (!ConexaoPDV) throw rtl::Exception(QStringLiteral("Conexão do PDV não informada."));
        return *ConexaoPDV;
    }
    return Data_Base();
}

// Depends on fTipoConexao, which setarParametrosEDocNFCe stores. Call that first, or the coupon's
// statements run on whatever connection type the object held before.
data::Database& TF_eDoc::BancoCupom() {
    return BancoDoTipo(fTipoConexao);
}

// Checks all six login fields before assigning anything, so a missing one throws and leaves the
// previous ServerURL, CabecalhoCookie and delimitador in place. With brancoFalta a field holding
// only blanks counts as missing too; without it only null does.
void TF_eDoc::aplicaLoginManager(data::Dataset& parametros, const QString& cnpj, bool brancoFalta) {
    auto valor = [&parametros](const char* campo) { return parametros.FieldByName(QString::fromLatin1(campo)); };
    const std::pair<const char*, const char*> exigidos[] = {
        {"EDOC_HOST", "Atenção! Host não configurado!"},       {"EDOC_PORTA", "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},     {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA", "Atenção! Senha não configurada!"},     {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    // The first failing entry decides the message, so the order of the list is the order in which
    // the user is told. IsEmpty is tested first: with no row the host message is thrown without
    // reading a field.
    for (const auto& [campo, mensagem] : exigidos)
        if (parametros.IsEmpty() || valor(campo)->IsNull() ||
            (brancoFalta && valor(campo)->AsString().trimmed().isEmpty()))
            throw rtl::Exception(QString::fromUtf8(mensagem));
    // Only the host is trimmed; the port and the login values go in as stored. Host "srv" with
    // port "8080" becomes srv:8080 under the http scheme.
    const QString host = valor("EDOC_HOST")->AsString().trimmed();
    // An address given with its scheme is used as given (with its certificate checked).
    ServerURL = host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                        host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                    ? host + QLatin1Char(':') + valor("EDOC_PORTA")->AsString()
                    : QStringLiteral("http://") + host + QLatin1Char(':') + valor("EDOC_PORTA")->AsString();
    CabecalhoCookie = QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") +
                      valor("EDOC_GRUPO")->AsString() + QStringLiteral("&usuario=") + valor("EDOC_USUARIO")->AsString() +
                      QStringLiteral("&senha=") + valor("EDOC_SENHA")->AsString() + QStringLiteral(";");
    delimitador = valor("EDOC_DELIMITADOR")->AsString();
}

// Opens the point of sale's parameters, logs in to the manager with them and records where the
// sending comes from. The connection type is stored before anything can fail, because BancoCupom
// relies on it from here on.
void TF_eDoc::setarParametrosEDocNFCe(int empresa, TTipoConexao conexao, int pdv, TOrigemEnvio_Log origem) {
    fTipoConexao = conexao;
    // The point of sale's row is read by the batch, the payment parts and the print requests.
    Q_ParametrosNFCe.Close();
    // The query must be closed before its database and SQL change, as it may still be open from an
    // earlier call.
    Q_ParametrosNFCe.SetDatabase(&BancoDoTipo(conexao));
    Q_ParametrosNFCe.SQL().SetText(QString::fromUtf8(kSqlParametrosNFCe));
    Q_ParametrosNFCe.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    Q_ParametrosNFCe.ParamByName(QStringLiteral("PDV"))->SetAsInteger(pdv);
    Q_ParametrosNFCe.ParamByName(QStringLiteral("TODOS"))->SetAsInteger(pdv == 0 ? 1 : 0);
    Q_ParametrosNFCe.Open();
    data::Dataset* linha = &Q_ParametrosNFCe;
    // For tcBDE the login is taken from Q_Parametros, so it doesn't depend on the company having a
    // point of sale. Q_ParametrosNFCe stays open for its other readers.
    if (conexao == tcBDE) {
        abreParametros(empresa);
        linha = &Q_Parametros;
    }
    // No row is not an error here: the method returns and the earlier login and origin stay in
    // force.
    if (linha->IsEmpty()) return;
    aplicaLoginManager(*linha, linha->FieldByName(QStringLiteral("CNPJ"))->AsString(), true);
    // Set only once the login has passed. RegistrarLogNFCe uses it to decide whether log lines go
    // to the database.
    fOrigemEnvioNota = origem;
}

void TF_eDoc::ValidarStatusNFCe(const QString& retorno, TStatusNFCe& status) {
    LeStatus(retorno, status, false);
}

// The NF-e reply ends the mode at "SCAN=", where the NFC-e reply ends it at "NORMAL=", and it
// allows more modes. Only parsing happens here, so test the reply for an expired certificate or an
// exception first, as ConsultarStatusNFe does.
void TF_eDoc::ValidarStatusNFeParametros(const QString& retorno, TStatusNFCe& status) {
    LeStatus(retorno, status, true);
}

// The memo is optional. Any standard exception leaves as rtl::Exception with the same text, so
// callers have one type to catch.
TStatusNFCe TF_eDoc::ConsultarStatusNFCe(ui::RichEdit* memo) {
    TStatusNFCe status;
    try {
        if (memo) memo->Lines().Add(QStringLiteral("Consultando Status do Serviço..."));
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfce/status"));
        ValidarStatusNFCe(retorno, status);
        if (memo) memo->Lines().Add(QStringLiteral("   ") + retorno);
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
    return status;
}

TStatusNFCe TF_eDoc::ConsultarStatusNFe(ui::RichEdit* memo) {
    TStatusNFCe status;
    try {
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/status"));
        // With an expired certificate the reply isn't parsed: the caller gets the status as it was
        // constructed, and the memo still shows the raw text. Otherwise validaException runs
        // before the parsing, so that an error text isn't read as a status.
        if (!verificaCertificadoVencido(retorno)) {
            validaException(retorno);
            ValidarStatusNFeParametros(retorno, status);
        }
        if (memo) memo->Lines().Add(QStringLiteral("   ") + retorno);
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
    return status;
}

// Returns the raw reply for ValidarStatusNFeParametros. An empty string is the sign of an expired
// certificate, so callers must test for it before parsing.
QString TF_eDoc::ConsultarStatusNFeParametros() {
    const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    if (verificaCertificadoVencido(retorno)) return QString();
    validaException(retorno);
    return retorno;
}

// The word is searched in upper case, so "Exception" and "exception" both count. A request that
// throws passes its exception on instead of returning false.
bool TF_eDoc::verificarManagerAtivoNFCe() {
    return !requisitaManager(QStringLiteral("/ManagerAPIWeb/nfce/modo")).toUpper().contains(QLatin1String("EXCEPTION"));
}

// This and the NF-e version return the manager's reply unparsed; GetConfig=1 asks for the mode,
// whereas SetarModoManagerNFCe sends "modo=" to the same path to change it.
QString TF_eDoc::ConsultaFormaEmissaoNFCE() {
    return requisitaManager(QStringLiteral("/ManagerAPIWeb/nfce/modo?GetConfig=1"));
}

QString TF_eDoc::ConsultaFormaEmissaoNFE() {
    return requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/modo?GetConfig=1"));
}

// Translates the emission type used by the points of sale into the manager's own mode value: "5"
// is sent as FSDA and "9" as 10. A failure ends in a dialog, so the caller isn't told of it.
void TF_eDoc::SetarModoManagerNFCe(const QString& codigo) {
    QString modo;
    if (codigo == QLatin1String("1"))
        modo = QStringLiteral("1");
    else if (codigo == QLatin1String("5"))
        modo = QStringLiteral("FSDA");
    else if (codigo == QLatin1String("9"))
        modo = QStringLiteral("10");
    try {
        requisitaManager(QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=") + CodificaURL(modo));
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo!\r") + QString::fromUtf8(e.what()), ui::mtError,
                       {ui::mbOK});
    }
}

void TF_eDoc::AlterarModoNFeParametros(const QString& modo) {
    // An empty mode means nothing was chosen: no request and no message.
    if (modo.isEmpty()) return;
    try {
        // The manager is sent the mode without the hyphen, while the messages below keep the
        // caller's spelling "FS-DA".
        const QString enviado = modo == QLatin1String("FS-DA") ? QStringLiteral("FSDA") : modo;
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + CodificaURL(enviado));
        // A refusal of the manager is no success.
        validaException(retorno);
        // Only the wording depends on this test, which ignores case: any mode but NORMAL is
        // announced as a contingency.
        if (modo.toUpper() != QLatin1String("NORMAL"))
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                               QStringLiteral("\r"),
                           ui::mtInformation, {ui::mbOK});
        else
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, ui::mtInformation,
                           {ui::mbOK});
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo!\r") + QString::fromUtf8(e.what()), ui::mtError,
                       {ui::mbOK});
    }
}

// Changes every active point of sale of the company, not just the one in use. Update and commit
// travel in one block, so the COMMIT also ends whatever transaction was open in that session.
void TF_eDoc::AtualizarTipoEmissaoPDVs(const QString& tipoEmissao, TTipoConexao conexao, int empresa,
                                       const QString& motivo, const QDateTime& dataContingencia) {
    data::Database& banco = BancoDoTipo(conexao);
    data::Query Q(&banco);
    Q.SQL().Add(QStringLiteral(
        "BEGIN UPDATE VELDA_PDV.PDV SET TIPO_EMISSAO = :TIPO, CONTINGENCIA_DATA = VELDA_PDV.FORMAT_DATE_PDV(:DATA), "
        "CONTINGENCIA_MOTIVO = :MOTIVO WHERE CODIGO_EMPRESA = :EMPRESA AND ATIVO = 1; COMMIT; END;"));
    Q.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipoEmissao);
    // 30/12/1899 at midnight is the zero of the TDateTime convention, so a date at or before it
    // counts as not given, just like an invalid one.
    const bool comData = dataContingencia.isValid() && dataContingencia > QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    if (comData)
        Q.ParamByName(QStringLiteral("DATA"))->SetAsString(dataContingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    else
        Q.ParamByName(QStringLiteral("DATA"))->Clear();
    Q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivo);
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    Q.ExecSQL();
}

// One INSERT ... SELECT writes a log row for each active ONLINE point of sale of the company. The
// row's date is the CONTINGENCIA_DATA already stored, or SYSDATE when that is null, so run
// AtualizarTipoEmissaoPDVs first if the log is to carry the new date.
void TF_eDoc::InserirLogTipoEmissao(int pdv, const QString& tipoEmissao, double idUsuario, int empresa,
                                    const QString& motivo, const QString& usuario, const QString& formaContingencia,
                                    TTipoConexao conexao) {
    data::Database& banco = BancoDoTipo(conexao);
    // The other points of sale get a motive naming the one that made the change. The cut applies
    // to the whole text: for pdv 12 the prefix takes 33 + 2 + 9 = 44 characters and leaves 212 for
    // the motive.
    const QString motivoOutros = (QStringLiteral("Tipo Emissão Alterado pelo PDV:  ") + QString::number(pdv) +
                                  QStringLiteral(" Motivo: ") + motivo)
                                     .left(256);
    data::Query Q(&banco);
    Q.SQL().Add(QStringLiteral(
        "BEGIN INSERT INTO VELDA_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO, "
        "TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA) "
        "SELECT VELDA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, P.SEQUENCIAL_PDV, NVL(P.CONTINGENCIA_DATA, SYSDATE), "
        "CASE WHEN P.SEQUENCIAL_PDV = :PDV THEN :MOTIVO ELSE :MOTIVO_OUTROS END, :TIPO, :USUARIO, :ID_USUARIO, "
        ":FORMA FROM VELDA_PDV.PDV P WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.ATIVO = 1 "
        "AND P.MODO_INTEGRACAO = 'ONLINE'; COMMIT; END;"));
    Q.ParamByName(QStringLiteral("PDV"))->SetAsInteger(pdv);
    Q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivo.left(256));
    Q.ParamByName(QStringLiteral("MOTIVO_OUTROS"))->SetAsString(motivoOutros);
    Q.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipoEmissao);
    Q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    Q.ParamByName(QStringLiteral("ID_USUARIO"))->SetAsFloat(idUsuario);
    Q.ParamByName(QStringLiteral("FORMA"))->SetAsString(formaContingencia);
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    Q.ExecSQL();
}

void TF_eDoc::CarregarMotivosContingenciaNFCe(ui::ComboBox* combo) {
    // Reopening relies on the SQL and parameters left by setarParametrosEDocNFCe, so that must
    // have run before.
    if (!Q_ParametrosNFCe.Active()) Q_ParametrosNFCe.Open();
    // Motives are added after the items already in the combo, so calling this twice lists them
    // twice. Blank pieces are dropped: "Queda; ;Falha " adds "Queda" and "Falha".
    QStringList itens = combo->Items();
    for (const QString& motivo :
         Q_ParametrosNFCe.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString().split(QLatin1Char(';')))
        if (!motivo.trimmed().isEmpty()) itens << motivo.trimmed();
    combo->SetItems(itens);
    // Nothing is preselected, so a motive has to be picked on purpose.
    combo->SetItemIndex(-1);
}
