/*
 * Looks up a company's tax registration by CNPJ and state, checks its postal code and lets the
 * user choose which address to keep. ConsultaNovoCNPJ stores the request and opens the dialog; its
 * button runs ConsultaCNPJ, which gets the reply through RealizaConsultaCadastro from the cache,
 * an HTTP service or a local component. Replies are read as plain text, tag by tag. XMLCadastro
 * carries the data between the steps and to the caller, and _Resultado the outcome, so each lookup
 * starts by resetting both. Confirming may replace the registered address with the one found by
 * postal code.
 */
#include "sales/invoicing/U_SEFAZ.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "core/U_CEP.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/net/Http.h"
#include "platform/ui/Application.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_SEFAZ* F_SEFAZ = nullptr;

namespace {

// Matched literally, so an infCad element written with attributes would not be recognised.
const QString kInfCadInicio = QStringLiteral("<infCad>");
const QString kInfCadFim = QStringLiteral("</infCad>");

// The company parameters of one lookup (the session's company). The passwords go only to the HTTP
// client and the component.
struct ParametrosNFe {
    // All values are kept as text, the port too, since it is only appended to the service address.
    QString cgc, uf, host, porta, grupo, usuario, senha, mensageiro, caminhoCertificado, senhaCertificado;
};

// Fills p from the first row and returns false, leaving p untouched, when the company has no row
// in either table: the join needs both.
bool LeParametros(ParametrosNFe& p) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Parametros"));
    Q.SQL().Add(
        QStringLiteral("SELECT E.CGC, E.UF, E.CODIGO_EMPRESA, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,"));
    Q.SQL().Add(QStringLiteral(
        "       P.EDOC_USUARIO, P.EDOC_SENHA, P.MENSAGEIRO, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO"));
    Q.SQL().Add(QStringLiteral("  FROM VELDA_FIS.EMPRESA E, VELDA_NFE.PARAMETROS P"));
    // The company comes from the database session, not from the company code passed to the form's
    // methods.
    Q.SQL().Add(QStringLiteral(" WHERE E.CODIGO_EMPRESA = VELDA.PKG_VELDA.GET_EMPRESA"));
    Q.SQL().Add(QStringLiteral("   AND P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"));
    Q.Open();
    if (Q.Eof()) return false;
    auto campo = [&Q](const char* nome) { return Q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    p.cgc = campo("CGC");
    p.uf = campo("UF");
    p.host = campo("EDOC_HOST");
    p.porta = campo("EDOC_PORTA");
    p.grupo = campo("EDOC_GRUPO");
    p.usuario = campo("EDOC_USUARIO");
    p.senha = campo("EDOC_SENHA");
    p.mensageiro = campo("MENSAGEIRO");
    p.caminhoCertificado = campo("CAMINHO_CERTIFICADO");
    p.senhaCertificado = campo("SENHA_CERTIFICADO");
    return true;
}

// The character references the register writes in its texts.
QString DecodificaTexto(const QString& texto) {
    // Most texts hold no reference and are returned without running the expression.
    if (!texto.contains(QLatin1Char('&'))) return texto;
    // The matches are taken over the original text in one pass, so an ampersand produced by a
    // replacement is never read as the start of another reference. Names outside this list stay as
    // written.
    static const QRegularExpression referencia(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos);"));
    QString resultado;
    qsizetype ultimo = 0;
    for (auto it = referencia.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the plain text between the previous reference and this one.
        resultado += texto.mid(ultimo, m.capturedStart() - ultimo);
        const QString nome = m.captured(1);
        QString troca;
        if (nome == QLatin1String("amp"))
            troca = QStringLiteral("&");
        else if (nome == QLatin1String("lt"))
            troca = QStringLiteral("<");
        else if (nome == QLatin1String("gt"))
            troca = QStringLiteral(">");
        else if (nome == QLatin1String("quot"))
            troca = QStringLiteral("\"");
        else if (nome == QLatin1String("apos"))
            troca = QStringLiteral("'");
        else {
            bool ok = false;
            // The captured name still has its prefix: "#x41" drops two characters and is read as
            // hexadecimal 65, "#65" drops one and is read as decimal 65, and both give "A".
            const uint codigo = (nome.size() > 1 && (nome[1] == u'x' || nome[1] == u'X'))
                                    ? nome.mid(2).toUInt(&ok, 16)
                                    : nome.mid(1).toUInt(&ok, 10);
            // Zero, a value beyond the Unicode range or a number too large for the conversion
            // leaves the reference as it was written.
            troca = (ok && codigo > 0 && codigo <= 0x10FFFF)
                        ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&codigo), 1)
                        : m.captured(0);
        }
        resultado += troca;
        ultimo = m.capturedEnd();
    }
    // Adds the text after the last reference, or the whole text if nothing matched.
    resultado += texto.mid(ultimo);
    return resultado;
}

// "01310100" -> "01310-100".
QString CepComHifen(const QString& cep) {
    // With five characters or fewer there is nothing to put after the hyphen.
    if (cep.size() < 6) return cep;
    return cep.left(5) + QLatin1Char('-') + cep.mid(5);
}

// Works on its own copy and removes every occurrence, whatever its case.
QString RemoveSemCaixa(QString texto, const QString& trecho) {
    texto.remove(trecho, Qt::CaseInsensitive);
    return texto;
}

}  // namespace

QString NomeDocumento(TTipoDocumentoConsulta tipo) {
    switch (tipo) {
        case tdCNPJ:
            return QStringLiteral("CNPJ");
        case tdIE:
            return QStringLiteral("IE");
        case tdCPF:
            return QStringLiteral("CPF");
    }
    // Reached only with a value outside the enumeration.
    return QString();
}

TF_SEFAZ::TF_SEFAZ(ui::Component* owner) : ui::Form(owner, QStringLiteral("F_SEFAZ")) {
    SetCaption(QStringLiteral("Consulta Cadastro"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(452);
    SetClientHeight(235);
    // The application directory is known only while an application object exists; otherwise the
    // current directory serves. The local component's nfeConfig.ini is looked for here.
    PastaPrograma =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();

    LUF = new ui::Label(this, QStringLiteral("LUF"), this);
    LUF->SetCaption(QStringLiteral("UF"));
    LUF->SetBounds(12, 12, 20, 13);
    cmbUF = new ui::ComboBox(this, QStringLiteral("cmbUF"), this);
    cmbUF->SetStyle(ui::csDropDownList);
    cmbUF->SetItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                     "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    cmbUF->SetBounds(12, 28, 60, 21);
    // Only the list chooses the state.
    cmbUF->OnKeyPress = [](ui::Control&, QChar& key) { key = QChar(); };

    LTipoDocumento = new ui::Label(this, QStringLiteral("LTipoDocumento"), this);
    LTipoDocumento->SetBounds(84, 12, 60, 13);
    edDocumento = new ui::Edit(this, QStringLiteral("edDocumento"), this);
    edDocumento->SetReadOnly(true);
    edDocumento->SetBounds(84, 28, 200, 21);

    cxButton1 = new ui::cxButton(this, QStringLiteral("cxButton1"), this);
    cxButton1->SetCaption(QStringLiteral("&Prosseguir"));
    cxButton1->SetBounds(300, 26, 140, 25);

    LProgresso = new ui::Label(this, QStringLiteral("LProgresso"), this);
    LProgresso->SetAutoSize(false);
    LProgresso->SetWordWrap(true);
    LProgresso->SetBounds(12, 60, 428, 30);
    LProgresso->SetCaption(
        QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetBevelOuter(ui::bvNone);
    // The panel takes the lower 140 of the form's 235 units of height; FormShow relies on this to
    // fold it away.
    Panel1->SetBounds(0, 95, 452, 140);
    Panel1->SetAlign(ui::alBottom);
    L_nome = new ui::Label(this, QStringLiteral("L_nome"), Panel1);
    L_nome->SetFontStyle(ui::fsBold);
    L_nome->SetBounds(12, 4, 428, 13);
    R_endereco1 = new ui::RadioButton(this, QStringLiteral("R_endereco1"), Panel1);
    R_endereco1->SetBounds(12, 24, 428, 17);
    // The registered address is the default choice; the other one depends on a postal code lookup.
    R_endereco1->SetChecked(true);
    R_endereco2 = new ui::RadioButton(this, QStringLiteral("R_endereco2"), Panel1);
    R_endereco2->SetBounds(12, 46, 428, 17);
    L_cep = new ui::Label(this, QStringLiteral("L_cep"), Panel1);
    L_cep->SetBounds(12, 70, 200, 13);
    b_confirmar = new ui::cxButton(this, QStringLiteral("b_confirmar"), Panel1);
    b_confirmar->SetCaption(QStringLiteral("C&onfirmar"));
    b_confirmar->SetBounds(300, 100, 140, 25);
    // Enabled once a lookup gave an address to confirm.
    b_confirmar->SetEnabled(false);

    // cep_ owns the postal code form, which is created without an owner so that nothing else
    // deletes it. _F_CEP is only a borrowed pointer and is valid as long as cep_ is.
    cep_ = std::make_unique<TF_CEP>(nullptr);
    _F_CEP = cep_.get();
    // Keeps the unfolded height, so it must be read before FormShow first shrinks the form.
    v_Height = ClientHeight();

    OnShow = [this](ui::Component& s) { FormShow(s); };
    cxButton1->OnClick = [this](ui::Component& s) { cxButton1Click(s); };
    b_confirmar->OnClick = [this](ui::Component& s) { b_confirmarClick(s); };
    Create();
}

TF_SEFAZ::~TF_SEFAZ() {
    if (F_SEFAZ == this) F_SEFAZ = nullptr;
}

// Clears what an earlier lookup left, so old data cannot pass for the new reply. The result starts
// at -1, the code for no usable answer.
void TF_SEFAZ::Inicializa(double) {
    XMLCadastro = TXMLCadastro();
    _Resultado = -1;
}

// Returns the text between the first opening and the first closing tag of that name, or an empty
// string if either is missing; an absent element and an empty one look the same. Names repeated in
// the reply must therefore be searched inside their own block, as the callers do with infCad.
QString TF_SEFAZ::GetValueTag(const QString& sTag, const QString& sXML) {
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype inicio = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(fecha);
    if (inicio < 0 || fim < 0) return QString();
    const qsizetype de = inicio + abre.size();
    // A closing tag found before the content would give a negative length, which mid could take as
    // "up to the end".
    if (fim < de) return QString();
    return sXML.mid(de, fim - de);
}

// Case matters here, unlike in RemoveSemCaixa.
bool TF_SEFAZ::FindString(const QString& sSubString, const QString& sString) {
    return sString.contains(sSubString, Qt::CaseSensitive);
}

// The lookup blocks the interface thread, so pending messages are processed here to let the new
// text be painted. Other waiting events may be handled within this call too.
void TF_SEFAZ::Progresso(const QString& texto) {
    LProgresso->SetCaption(texto);
    ui::Application::Instance().ProcessMessages();
}

QString TF_SEFAZ::CidadeIBGE(const QString& codigoMunicipio, const QString& uf) {
    // Both values come from the reply: bound, never written into the statement.
    bool numero = false;
    // A code that is not a number ends the search before any query is made.
    const double codigo = codigoMunicipio.trimmed().toDouble(&numero);
    if (!numero) return QString();
    data::Query Q(&Data_Base(), QStringLiteral("Q_Cidade"));
    Q.SQL().Add(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.CIDADE"));
    Q.SQL().Add(QStringLiteral(" WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO AND UF = :UF"));
    Q.ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
    Q.ParamByName(QStringLiteral("UF"))->SetAsString(uf);
    Q.Open();
    return Q.Eof() ? QString() : Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
}

// Address fields of a reply or of one infCad block.
void TF_SEFAZ::PreencheEndereco(const QString& bloco, TXMLCadastro& c) {
    // c.UF must already be set, because the city search below uses it; both callers read the state
    // first.
    c.Endereco = DecodificaTexto(GetValueTag(QStringLiteral("xLgr"), bloco));
    // The complement is joined to the street: "RUA A" with "SALA 2" becomes "RUA A, SALA 2".
    const QString complemento = DecodificaTexto(GetValueTag(QStringLiteral("xCpl"), bloco));
    if (!complemento.isEmpty()) c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), bloco);
    c.Bairro = DecodificaTexto(GetValueTag(QStringLiteral("xBairro"), bloco));
    c.Cidade = DecodificaTexto(GetValueTag(QStringLiteral("xMun"), bloco));
    const QString codigoMunicipio = GetValueTag(QStringLiteral("cMun"), bloco);
    // The city name in the reply is preferred; the municipality code is used only when the name is
    // missing or just a dash.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) && !codigoMunicipio.isEmpty())
        c.Cidade = CidadeIBGE(codigoMunicipio, c.UF);
    // Kept without a hyphen at this stage; ConsultaCNPJ adds it through CepComHifen.
    c.CEP = SomenteDigitos(GetValueTag(QStringLiteral("CEP"), bloco));
}

// Fills c from the reply. Errors are reported through c as an empty SituacaoRetorno with the
// reason in MotivoRetorno. Exceptions from the parameter and cache queries, which run before the
// try block, go on to ConsultaCNPJ.
void TF_SEFAZ::RealizaConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& c) {
    ParametrosNFe p;
    if (!LeParametros(p)) {
        c.SituacaoCadastro.clear();
        c.SituacaoRetorno.clear();
        c.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return;
    }
    const QString host = p.host.trimmed();
    // A host stored with its scheme keeps it, which also covers https; a bare name gets plain
    // http.
    const QString servico = host.startsWith(QLatin1String("http"))
                                ? host + QLatin1Char(':') + p.porta
                                : QStringLiteral("http://") + host + QLatin1Char(':') + p.porta;

    QString cache;
    {
        // Only a reply from the last 24 hours is used: one stored 25 hours ago is ignored even if
        // its row still exists. The inner block ends this query before the service is called.
        data::Query Q(&Data_Base(), QStringLiteral("Q_Cache"));
        Q.SQL().Add(QStringLiteral("SELECT XML FROM VELDA.CACHE_CADASTRO"));
        Q.SQL().Add(QStringLiteral(" WHERE CNPJ = :CNPJ AND UF = :UF AND DATA >= SYSDATE - 1"));
        Q.ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
        Q.ParamByName(QStringLiteral("UF"))->SetAsString(UF);
        Q.Open();
        if (!Q.Eof()) cache = Q.FieldByName(QStringLiteral("XML"))->AsString();
        // A stored text without a status is treated as no cache at all, which leads to a new
        // lookup.
        if (GetValueTag(QStringLiteral("cStat"), cache).isEmpty()) cache.clear();
    }

    try {
        QString resposta;
        // Remembered so that a cached reply is not written back, which would renew its age
        // indefinitely.
        const bool doCache = !cache.isEmpty();
        if (doCache) {
            resposta = cache;
        } else if (p.mensageiro != QLatin1String("N")) {
            net::HttpRequest request;
            // Values are percent-encoded one by one, so that an ampersand or a space in a group
            // name cannot break the query string.
            auto codifica = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
            request.url = servico + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") + codifica(p.grupo) +
                          QStringLiteral("&cnpj=") + codifica(p.cgc) + QStringLiteral("&CNPJConsCad=") +
                          codifica(CNPJ) + QStringLiteral("&UF=") + codifica(UF);
            // The same limit applies to connecting and to the reply.
            request.timeoutMs = TempoLeituraMs;
            request.connectTimeoutMs = TempoLeituraMs;
            // Any setting other than "N" uses HTTP, but only "M" sends these extra headers and the
            // Basic credentials, which are the user and password joined by a colon and encoded in
            // Base64.
            if (p.mensageiro == QLatin1String("M")) {
                request.headers.append(qMakePair(QByteArray("encode"), QByteArray("true")));
                request.headers.append(qMakePair(QByteArray("cnpj"), p.cgc.toUtf8()));
                request.headers.append(qMakePair(QByteArray("grupo"), p.grupo.toUtf8()));
                const QByteArray credenciais = (p.usuario + QLatin1Char(':') + p.senha).toUtf8();
                request.headers.append(
                    qMakePair(QByteArray("Authorization"), "Basic " + credenciais.toBase64()));
            }
            const net::HttpResponse response = net::HttpClient().Execute(request);
            // An error status is a failed call, as the service's client raises it; its body is no reply.
            if (!response.Ok())
                throw rtl::Exception(response.statusLine.isEmpty()
                                         ? QStringLiteral("HTTP %1").arg(response.status)
                                         : QString::fromUtf8(response.statusLine));
            resposta = response.Text();
        } else {
            // The "N" setting queries through the local component, with no service in between.
            edocs::TspdNFe nfe;
            nfe.DiagnosticMode = false;
            nfe.AtualizarArquivoServidores = false;
            const QString ini = QDir(PastaPrograma).filePath(QStringLiteral("nfeConfig.ini"));
            // The company's values are assigned after the file is loaded, so that they take
            // precedence over it. Without the file none of them is set.
            if (QFileInfo::exists(ini)) {
                nfe.LoadConfig(ini);
                nfe.CNPJ = p.cgc;
                nfe.UF = p.uf;
                nfe.CaminhoCertificado = p.caminhoCertificado;
                nfe.SenhaCertificado = p.senhaCertificado;
            }
            resposta = nfe.ConsultarCadastro(CNPJ, QStringLiteral("CNPJ"), UF);
        }

        // Only a fresh reply with a status is stored, so an error text is not repeated for a whole
        // day. Longer replies are used but not kept.
        if (!doCache && resposta.size() <= 4000 &&
            !GetValueTag(QStringLiteral("cStat"), resposta).isEmpty()) {
            // One block purges old rows, removes the previous reply for this CNPJ and state and
            // inserts the new one, so the pair never accumulates rows. The purge limit is a
            // midnight: on a Wednesday afternoon it deletes what was stored up to the start of
            // Monday. The insert gives no DATA, so the table has to supply the value that the
            // cache query filters on.
            data::Query Q(&Data_Base(), QStringLiteral("Q_GravaCache"));
            Q.SQL().Add(QStringLiteral("BEGIN"));
            Q.SQL().Add(
                QStringLiteral("  DELETE FROM VELDA.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE - 2);"));
            Q.SQL().Add(
                QStringLiteral("  DELETE FROM VELDA.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF;"));
            Q.SQL().Add(QStringLiteral(
                "  INSERT INTO VELDA.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:CNPJ, :UF, :XML);"));
            Q.SQL().Add(QStringLiteral("END;"));
            Q.ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
            Q.ParamByName(QStringLiteral("UF"))->SetAsString(UF);
            Q.ParamByName(QStringLiteral("XML"))->SetAsString(resposta);
            Q.ExecSQL();
            // Shared by every workstation at once; a caller's explicit transaction keeps it until it ends.
            Data_Base().CommitAtOnce();
        }

        // Stored before the check below, so the caller also receives the raw text of an error
        // reply.
        c.XML = resposta;
        if (!FindString(QStringLiteral("EXCEPTION"), resposta) &&
            !FindString(QStringLiteral("EspdManNFeException"), resposta)) {
            c.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), resposta);
            c.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), resposta);
            // With several registrations this reads only the first block; ConsultaCNPJ goes
            // through the others using the raw text.
            const QString infCad = GetValueTag(QStringLiteral("infCad"), resposta);
            c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), infCad);
            c.Nome = DecodificaTexto(GetValueTag(QStringLiteral("xNome"), infCad));
            c.Fantasia = DecodificaTexto(GetValueTag(QStringLiteral("xFant"), infCad));
            c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), infCad);
            c.IE = GetValueTag(QStringLiteral("IE"), infCad);
            // Must come before PreencheEndereco, which needs the state to find a city by its code.
            c.UF = GetValueTag(QStringLiteral("UF"), infCad);
            c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), infCad);
            c.CNAE = GetValueTag(QStringLiteral("CNAE"), infCad);
            PreencheEndereco(infCad, c);
        } else {
            c.SituacaoCadastro.clear();
            c.SituacaoRetorno.clear();
            // The longer name has to go first: removing "EXCEPTION" regardless of case would
            // otherwise leave "EspdManNFe" behind. Thus "EspdManNFeException|Falha;" ends up as
            // "Falha".
            QString motivo = RemoveSemCaixa(resposta, QStringLiteral("EspdManNFeException"));
            motivo = RemoveSemCaixa(motivo, QStringLiteral("EXCEPTION"));
            motivo = RemoveSemCaixa(motivo, QStringLiteral("|"));
            c.MotivoRetorno = RemoveSemCaixa(motivo, QStringLiteral(";"));
        }
    } catch (const std::exception& e) {
        // Reports a failed call in the same form as an error reply, so the caller has one case to
        // handle.
        c.SituacaoCadastro.clear();
        c.SituacaoRetorno.clear();
        c.MotivoRetorno = QString::fromUtf8(e.what());
    }
}

// Returns 0 for a registration whose situation is "1", 1 for another situation and -1 when the
// status is neither 111 nor 112. It also fills XMLCadastro and the captions of the lower panel.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) {
    Progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    Progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));

    // The reply goes into a local structure first; unless the status is 111, only the raw text,
    // status and reason are copied, and the other fields stay blank.
    TXMLCadastro cadastro;
    try {
        RealizaConsultaCadastro(CNPJ, UF, cadastro);
        XMLCadastro.XML = cadastro.XML;
        XMLCadastro.SituacaoRetorno = cadastro.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = cadastro.MotivoRetorno;
        Progresso(QStringLiteral("Analisando retorno"));
        Progresso(QStringLiteral("Retorno: ") + XMLCadastro.SituacaoRetorno + QStringLiteral(" - ") +
                  XMLCadastro.MotivoRetorno);
    } catch (const std::exception&) {
        // Catches what the lookup did not turn into a reason itself, such as a failed parameter
        // query. The empty status then leads to -1.
        XMLCadastro.SituacaoRetorno.clear();
        Progresso(QStringLiteral("Conexão com eDoc falhou"));
    }

    // A single registration: the fields already parsed are taken as they are.
    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        const QString xml = XMLCadastro.XML, situacao = XMLCadastro.SituacaoRetorno,
                      motivo = XMLCadastro.MotivoRetorno;
        XMLCadastro = cadastro;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = situacao;
        XMLCadastro.MotivoRetorno = motivo;
        if (!XMLCadastro.CEP.isEmpty()) XMLCadastro.CEP = CepComHifen(XMLCadastro.CEP);
        L_nome->SetCaption(XMLCadastro.Nome);
        R_endereco1->SetCaption(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero +
                                QLatin1Char(' ') + XMLCadastro.Bairro + QLatin1Char(' ') +
                                XMLCadastro.Cidade + QLatin1Char('-') + XMLCadastro.UF);
        L_cep->SetCaption(XMLCadastro.CEP);
        // A missing situation also counts as not regular.
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }

    if (XMLCadastro.SituacaoRetorno == QLatin1String("112")) {
        // Several registrations: the customer's own state registration decides, else the first regular one.
        QString ieCliente;
        {
            // Both numbers pass through SO_NUMERO, so differences in punctuation do not prevent a
            // match. If several customers share the CNPJ, the one with the lowest code decides.
            data::Query Q(&Data_Base(), QStringLiteral("Q_IECliente"));
            Q.SQL().Add(
                QStringLiteral("SELECT VELDA.SO_NUMERO(INSCRICAO_ESTADUAL) IE FROM VELDA_FIN.CLIENTE"));
            Q.SQL().Add(QStringLiteral(" WHERE VELDA.SO_NUMERO(CGC) = VELDA.SO_NUMERO(:CNPJ)"));
            Q.SQL().Add(QStringLiteral(" ORDER BY CODIGO_CLIENTE"));
            Q.ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
            Q.Open();
            if (!Q.Eof()) ieCliente = Q.FieldByName(QStringLiteral("IE"))->AsString();
        }
        int resultado = 0;
        QString resto = XMLCadastro.XML;
        // Each round handles the text up to the next closing tag and then cuts it off, which moves
        // the search forward and ends the loop. If no block qualifies, the fields and the result
        // of the last one remain.
        for (qsizetype fim = resto.indexOf(kInfCadFim); fim >= 0; fim = resto.indexOf(kInfCadFim)) {
            qsizetype inicio = resto.indexOf(kInfCadInicio);
            // If the opening tag is missing or belongs to a later block, the block is taken from
            // the start of the remaining text.
            if (inicio < 0 || inicio > fim) inicio = 0;
            const QString bloco = resto.mid(inicio, fim + kInfCadFim.size() - inicio);
            XMLCadastro.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
            XMLCadastro.Nome = DecodificaTexto(GetValueTag(QStringLiteral("xNome"), bloco));
            XMLCadastro.Fantasia = DecodificaTexto(GetValueTag(QStringLiteral("xFant"), bloco));
            XMLCadastro.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
            XMLCadastro.IE = GetValueTag(QStringLiteral("IE"), bloco);
            XMLCadastro.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
            XMLCadastro.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
            // Read before the address for the same reason as in the single case: the city search
            // depends on it.
            XMLCadastro.UF = GetValueTag(QStringLiteral("UF"), bloco);
            if (FindString(QStringLiteral("<ender>"), bloco)) {
                XMLCadastro.Cidade.clear();
                PreencheEndereco(bloco, XMLCadastro);
                if (!XMLCadastro.CEP.isEmpty()) XMLCadastro.CEP = CepComHifen(XMLCadastro.CEP);
                L_nome->SetCaption(XMLCadastro.Nome);
                R_endereco1->SetCaption(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero +
                                        QLatin1Char(' ') + XMLCadastro.Bairro + QLatin1Char(' ') +
                                        XMLCadastro.Cidade + QLatin1Char('-') + XMLCadastro.UF);
                L_cep->SetCaption(XMLCadastro.CEP);
            }
            resultado = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
            // The customer's own registration stops the search even when it is not regular. With
            // situations 0, 0 and 1 and the customer's number in the second block, the result is
            // 1; if no number matches, the third block gives 0.
            if (XMLCadastro.IE == ieCliente || resultado == 0) break;
            resto = resto.mid(fim + kInfCadFim.size());
        }
        return resultado;
    }
    return -1;
}

// The fields are set before ShowModal because FormShow displays them and the button reads them.
// The return value is the code left by cxButton1Click, not the button that closed the dialog.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _Documento = CNPJ;
    _TipoDocumento = tdCNPJ;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::FormShow(ui::Component&) {
    LTipoDocumento->SetCaption(NomeDocumento(_TipoDocumento));
    edDocumento->SetText(_Documento);
    // Hidden first: a shown bottom panel would hold the form at its height.
    Panel1->SetVisible(false);
    // Folds the form to its upper part, 235 - 140 = 95 units, until there is an address to
    // confirm.
    SetClientHeight(v_Height - Panel1->Height());
}

// Runs the lookup, refines its code with the postal code check and then either unfolds the address
// panel or offers another attempt.
void TF_SEFAZ::cxButton1Click(ui::Component&) {
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text());
    // The postal code is checked only after a registration was found and only if it has one.
    if ((_Resultado == 0 || _Resultado == 1) && !XMLCadastro.CEP.isEmpty()) {
        Progresso(QStringLiteral("Validando CEP..."));
        switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                Progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->SetCaption(QStringLiteral("CEP não encontrado!"));
                R_endereco2->SetEnabled(false);
                // Code 3 keeps the lookup usable: the panel still opens, but only the registered
                // address can be chosen. Leaving -1 here would lead to the retry question.
                _Resultado = 3;
                break;
            case 0: {
                Progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                const TDadosCEP& d = _F_CEP->Dados;
                R_endereco2->SetCaption(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') +
                                        d.Municipio + QLatin1Char('-') + d.UF);
                R_endereco2->SetEnabled(true);
                _Resultado = 0;
                break;
            }
            case 9:
                Progresso(
                    QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                   "Internet e tente consultar novamente."));
                // Unlike an unknown postal code, a communication failure leads to the retry
                // question below.
                _Resultado = 9;
                break;
            default:
                break;
        }
    }
    switch (_Resultado) {
        case 0:
        case 1:
        case 3:
            // Reverses FormShow: the full height is restored before the panel becomes visible, so
            // there is room for it.
            SetClientHeight(v_Height);
            Panel1->SetVisible(true);
            b_confirmar->SetEnabled(true);
            break;
        case 2:
        case 9:
        case -1:
            // Yes returns to the state list for another attempt with the same document; No closes
            // the dialog as cancelled.
            if (ui::MessageDlg(QStringLiteral("Deseja efetuar nova consulta?"), ui::mtConfirmation,
                               ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes)
                cmbUF->SetFocus();
            else
                SetModalResult(ui::mrCancel);
            break;
        default:
            break;
    }
}

void TF_SEFAZ::b_confirmarClick(ui::Component&) {
    if (R_endereco2->Checked()) {
        // Reads the postal code form again, so its data must still be that of the last check made
        // by cxButton1Click.
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belonged to the registered street and would be wrong beside another one.
        // Name, registration number and postal code stay as the register gave them.
        XMLCadastro.Numero.clear();
    }
    SetModalResult(ui::mrOk);
}
