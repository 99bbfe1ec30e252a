// The ManagerAPIWeb calls of the document-manager stand-in: cookie login, the document tables and the
// per-path scripted replies.

#include <QDateTime>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QUrl>

#include "platform/edocs/DanfeNFe.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/EdocManagerCaixa.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/EdocManagerTexto.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

namespace services {

namespace {

// "cnpj=1&grupo=G&usuario=u&senha=s" out of "ManagerAPIWeb=cnpj=1&grupo=G&usuario=u&senha=s;"
std::map<QString, QString> LeCookie(const QString& cookie) {
    // Gives an empty map when the cookie is absent, so the login values read from it are empty
    // too.
    std::map<QString, QString> valores;
    QString texto = cookie.trimmed();
    const qsizetype inicio = texto.indexOf(QLatin1String("ManagerAPIWeb="));
    if (inicio < 0) return valores;
    // 14 is the length of "ManagerAPIWeb=". The text after it is cut at "&", not at ";", so one
    // closing ";" is removed first.
    texto = texto.mid(inicio + 14);
    if (texto.endsWith(QLatin1Char(';'))) texto.chop(1);
    for (const QString& par : texto.split(QLatin1Char('&'))) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        // Pairs without "=" or without a name are skipped. The cut is at the first "=", so a value
        // may contain more of them: "senha=a=b" gives "a=b". A repeated name keeps its last value.
        if (igual > 0) valores[par.left(igual)] = par.mid(igual + 1);
    }
    return valores;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// Looks fields up in lower case, so code that writes into campos must use lower-case names or the
// value is not found. An absent field and an empty one both read as an empty string.
QString EdocManagerServer::Documento::Campo(const QString& nome) const {
    const QString n = nome.toLower();
    auto it = campos.find(n);
    if (it != campos.end()) return it->second;
    // The consult names some fields two ways.
    static const std::map<QString, QString> sinonimos = {{"motivo", "xmotivo"}, {"xmotivo", "motivo"},
                                                         {"numero", "nnf"},     {"nnf", "numero"}};
    // The name asked for wins; the synonym is tried just when that name is missing. A document
    // holding only "nnf" answers "numero" with it, and one holding both keeps them apart.
    auto s = sinonimos.find(n);
    if (s != sinonimos.end()) {
        it = campos.find(s->second);
        if (it != campos.end()) return it->second;
    }
    return QString();
}

// An empty grupo or cnpj is left out of the login check in AtendeManager. An empty senha matches
// no cookie, so the cookie login fails until a password is set.
void EdocManagerServer::SetLogin(const QString& cnpj, const QString& grupo, const QString& usuario,
                                 const QString& senha) {
    std::lock_guard lock(mutex_);
    loginCnpj_ = cnpj;
    loginGrupo_ = grupo;
    loginUsuario_ = usuario;
    loginSenha_ = senha;
}

// Replaces the whole queue. Each dfe request takes the front reply and the last one stays for the
// requests after it.
void EdocManagerServer::SetRespostasDfe(const QStringList& respostas) {
    std::lock_guard lock(mutex_);
    respostasDfe_.assign(respostas.begin(), respostas.end());
}

void EdocManagerServer::SetDelimitador(const QString& delimitador) {
    std::lock_guard lock(mutex_);
    delimitador_ = delimitador;
}

// Adds or replaces: a document with the key of a listed one takes that one's place, even if it was
// discarded, and keeps its position. Documents without a key are appended each time.
void EdocManagerServer::AdicionaDocumento(const QString& tipo, const Documento& documento) {
    std::lock_guard lock(mutex_);
    // An event given with its handle: the events registered from now on take handles past it.
    if (tipo.endsWith(QLatin1String("-eventos")))
        handlesEventos_ = std::max<long long>(handlesEventos_, documento.Campo(QStringLiteral("handle")).toLongLong());
    auto& lista = documentos_[tipo];
    for (Documento& d : lista)
        if (!documento.Campo("chave").isEmpty() && d.Campo("chave") == documento.Campo("chave")) {
            d = documento;
            return;
        }
    lista.push_back(documento);
}

// Returns copies, so a test can read them while requests change the table. It uses find because
// operator[] would create an empty table and is not allowed in a const method.
std::vector<EdocManagerServer::Documento> EdocManagerServer::Documentos(const QString& tipo) const {
    std::lock_guard lock(mutex_);
    auto it = documentos_.find(tipo);
    return it == documentos_.end() ? std::vector<Documento>{} : it->second;
}

// The text given is the whole status reply for that kind. The default reply, which shows the
// current mode, is then no longer used for it.
void EdocManagerServer::SetStatus(const QString& tipo, const QString& resposta) {
    std::lock_guard lock(mutex_);
    status_[tipo] = resposta;
}

void EdocManagerServer::SetModoOperacao(const QString& tipo, const QString& modo) {
    std::lock_guard lock(mutex_);
    modo_[tipo] = modo;
}

// Locks and passes on to ModoAtual. Code that already holds the mutex must call ModoAtual
// directly, since std::mutex cannot be locked again by the same thread.
QString EdocManagerServer::ModoOperacao(const QString& tipo) const {
    std::lock_guard lock(mutex_);
    return ModoAtual(tipo);
}

// Called with the mutex held.
QString EdocManagerServer::ModoAtual(const QString& tipo) const {
    auto it = modo_.find(tipo);
    return it == modo_.end() ? QStringLiteral("NORMAL") : it->second;
}

// The manager's reply fields joined by its delimiter.
QString EdocManagerServer::Linha(const QStringList& campos) const {
    // Values are joined as they are. A value containing the delimiter would add a field, which is
    // why messages from elsewhere have it replaced by a blank before they come here.
    return campos.join(delimitador_);
}

QString EdocManagerServer::NaoEncontrado(const QString& chave) const {
    return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManNFeHandleNotFoundException"),
                  QStringLiteral("Documento não encontrado: ") + chave});
}

// The document of that key not discarded (the last one listed); none otherwise. Mutex held.
EdocManagerServer::Documento* EdocManagerServer::DocumentoAtivo(const QString& tipo, const QString& chave) {
    // The pointer goes into the vector of that kind: it is valid until the table grows, is
    // replaced or is restored. Naming an unknown kind creates an empty table.
    Documento* achado = nullptr;
    for (Documento& d : documentos_[tipo])
        if (d.Campo("chave") == chave && !d.descartado) achado = &d;
    return achado;
}

void EdocManagerServer::SetVencimentoCertificado(const QString& tipo, const QString& resposta) {
    std::lock_guard lock(mutex_);
    vencimento_[tipo] = resposta;
}

void EdocManagerServer::SetNumeroAutomatico(const QString& tipo, bool automatico) {
    std::lock_guard lock(mutex_);
    numeroAutomatico_[tipo] = automatico;
}

// Each call queues one more result for that key. The results are used one per send and the last
// one stays.
void EdocManagerServer::SetResultadoEnvio(const QString& chave, const std::map<QString, QString>& campos) {
    std::lock_guard lock(mutex_);
    resultadoEnvio_[chave].push_back(campos);
}

// Holds one result per key, and a second call replaces it, unlike the queue of send results. The
// fields are laid over the authorised ones when the document is resolved.
void EdocManagerServer::SetResultadoResolve(const QString& chave, const std::map<QString, QString>& campos) {
    std::lock_guard lock(mutex_);
    resultadoResolve_[chave] = campos;
}

// Called with the mutex held.
QString EdocManagerServer::RespostaEnvia(const QString& tipo, const QString& arquivo) {
    // A batch the certificate or the schemas refuse keeps nothing: the table as it was.
    const auto tabelaAntes = documentos_[tipo];
    // Full copies, taken beforehand because the batch changes table, scripts and counter document
    // by document: a failure at the third document has to undo the first two as well.
    const auto roteirosAntes = resultadoEnvio_;
    const int protocolosAntes = protocolos_;
    try {
        return RespostaEnviaLote(tipo, arquivo);
    } catch (const rtl::Exception& e) {
        documentos_[tipo] = tabelaAntes;
        resultadoEnvio_ = roteirosAntes;
        // With the counter at 4 and two documents done before the failure it stands at 6; going
        // back to 4 lets the next batch number as if this one had not come. A series set through
        // SetProtocolos is not rewound.
        protocolos_ = protocolosAntes;
        // The delimiter is taken out of the message so that the reply keeps exactly three fields.
        return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManCertificadoException"),
                      QString(e.Message()).replace(delimitador_, QStringLiteral(" "))});
    }
}

namespace {

// The authorised manifest as the manager keeps it: the MDF-e its TX2 makes (the components' own form,
// every field and block of the manifest, its vehicle and drivers among them), with the authority's
// protocol; a TX2 that does not convert keeps the key alone.
QString ProcMDFe(const QString& chave, const QString& tx2, const QString& protocolo, const QString& autorizacao) {
    QString mdfe;
    if (!tx2.isEmpty()) {
        try {
            edocs::TspdMDFe conversor;
            mdfe = conversor.ConverterTx2ParaXml(QStringLiteral("Formato=tx2\r\n") + tx2);
        } catch (const std::exception&) {
            // A conversion error does not refuse the manifest. The text is emptied, so the short
            // form with the key alone is used below.
            mdfe.clear();
        }
    }
    if (mdfe.isEmpty())
        mdfe = QStringLiteral("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe") + chave +
               QStringLiteral("\" versao=\"3.00\"/></MDFe>");
    // The consult's moment ("dd/MM/yyyy hh:mm:ss" on the state's clock) as the receipt.
    const QDateTime momento = QDateTime::fromString(autorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // "10/03/2026 09:40:00" becomes "2026-03-10T09:40:00", without an offset. A moment that does
    // not parse leaves dhRecbto empty. The chave and protocolo are inserted unescaped and are
    // expected to be digits.
    return QStringLiteral("<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">") + mdfe +
           QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>") + chave +
           QStringLiteral("</chMDFe><dhRecbto>") +
           (momento.isValid() ? momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString()) +
           QStringLiteral("</dhRecbto><nProt>") + protocolo +
           QStringLiteral("</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>"
                          "</mdfeProc>");
}

}  // namespace

// Called with the mutex held.
QString EdocManagerServer::RespostaEnviaLote(const QString& tipo, const QString& arquivo) {
    // Reads the TX2 line by line. An include command opens a document, field lines fill atual
    // while dentro is true, and the save command decides the result and stores it. Lines outside a
    // document count just for the batch number, so a document left without its save command is
    // dropped.
    QString lote;
    Documento atual;
    bool dentro = false;
    int recebidos = 0;
    QStringList linhasMDFe;
    // The NF-e issued with the company's certificate: each block's lines.
    const bool emiteNFe = (tipo == QLatin1String("nfe") || tipo == QLatin1String("nfce")) && !certificadosNFe_.empty();
    // The lines of the current block, from its include command to its save command. They feed the
    // checks of RecusaPropria and the issue of the NF-e.
    QStringList linhasNota;
    // A manifest's TX2 goes on past its "salvarenviMDFe" (its road, drivers and documents follow): each
    // manifest's whole text, by its key, up to the next manifest.
    std::map<QString, QString> manifestos;
    // A separate pass, because the main loop handles a manifest at its save command, when the
    // lines after that command have not been read yet.
    if (tipo == QLatin1String("mdfe")) {
        QStringList atuais;
        const auto fecha = [&] {
            static const QRegularExpression id(QStringLiteral("^ID_3=\\D*(\\d{44})"),
                                               QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
            const QString texto = atuais.join(QStringLiteral("\r\n"));
            // Without a 44-digit key the result is empty and the text is dropped. That is also
            // what happens to the batch's header lines, which stand before the first include
            // command.
            const QString chave = id.match(texto).captured(1);
            if (!chave.isEmpty()) manifestos[chave] = texto;
            atuais.clear();
        };
        for (const QString& bruta : arquivo.split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
            if (bruta.trimmed().compare(QLatin1String("incluirenviMDFe"), Qt::CaseInsensitive) == 0) fecha();
            atuais << bruta.trimmed();
        }
        // The last manifest has no include command after it to close it, so it is closed here.
        fecha();
    }
    for (const QString& bruta : arquivo.split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
        const QString linha = bruta.trimmed();
        // dentro is still true on the save command's line, so that line belongs to the block as
        // well.
        if (dentro || linha == QLatin1String("INCLUIR")) linhasNota << linha;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // "nNF_B08=123" gives the name "nnf_b08" and the value "123". A line without "=" is a
        // command and is compared in upper case.
        const QString nome = igual > 0 ? linha.left(igual).toLower() : linha.toUpper();
        const QString valor = igual > 0 ? linha.mid(igual + 1) : QString();
        const QString comando = linha.toUpper();
        if (nome == QLatin1String("numlote") || nome == QLatin1String("idlote")) {
            // Applies to the documents saved after this line, so the batch number has to come
            // before them.
            lote = valor;
        } else if (linha == QLatin1String("INCLUIR") || comando == QLatin1String("INCLUIRCTE") ||
                   comando == QLatin1String("INCLUIRENVIMDFE")) {
            // Starts from an empty document, so a field missing in this block does not inherit the
            // value of the previous one.
            atual = Documento{};
            dentro = true;
            linhasNota = QStringList{linha};
        } else if ((linha == QLatin1String("SALVAR") || comando == QLatin1String("SALVARCTE") ||
                    comando == QLatin1String("SALVARENVIMDFE")) &&
                   dentro) {
            dentro = false;
            const QString chave = atual.Campo("chave");
            // A block without a key is left out and not counted. If all blocks are like that, the
            // batch ends in the "Nenhum documento no lote" answer.
            if (chave.isEmpty()) continue;
            // Counts refused documents and those already held too: the number tells how many were
            // received, not how many were authorised.
            ++recebidos;
            const bool cte = tipo == QLatin1String("cte");
            const bool mdfe = tipo == QLatin1String("mdfe");
            // A key held authorised (cancelled or closed since) is authorised once: sent again unscripted, it
            // is listed in this batch as it is held, neither issued nor given a protocol again.
            if (Documento* mantido = DocumentoAtivo(tipo, chave);
                mantido && resultadoEnvio_.find(chave) == resultadoEnvio_.end() &&
                QStringList{QStringLiteral("AUTORIZADA"), QStringLiteral("CANCELADA"), QStringLiteral("ENCERRADA")}
                    .contains(mantido->Campo("situacao"))) {
                // The batch number is updated on the kept document so that a consult filtered by
                // the new batch finds it. The other fields stay as they were.
                mantido->campos["lote"] = lote;
                mantido->campos["nlote"] = lote;
                if (mdfe) linhasMDFe << Linha({lote, chave, mantido->Campo("cstat"), mantido->Campo("xmotivo")});
                continue;
            }
            // What the manager answers itself is checked first, as the authority checks it: a refused
            // document is kept rejected, without protocol or XML.
            const auto recusa = RecusaPropria(tipo, mdfe && manifestos.count(chave) ? manifestos[chave]
                                                                                   : linhasNota.join(QStringLiteral("\r\n")));
            // A protocol is drawn just for an accepted document, so refusals leave no gaps:
            // accepted, refused, accepted gives the numbers 1 and 2 of the counter.
            const QString protocolo = recusa.first.isEmpty() ? Protocolo("150") : QString();
            atual.campos["lote"] = lote;
            atual.campos["situacao"] = QStringLiteral("AUTORIZADA");
            atual.campos["cstat"] = QStringLiteral("100");
            atual.campos["xmotivo"] = cte    ? QStringLiteral("Autorizado o uso do CT-e")
                                      : mdfe ? QStringLiteral("Autorizado o uso do MDF-e")
                                             : QStringLiteral("Autorizado o uso da NF-e");
            atual.campos["nlote"] = lote;
            atual.campos["nprotenvio"] = protocolo;
            // The moment in the issuer state's time, as the consult gives it.
            atual.campos["dtautorizacao"] = edocmanager::DataConsulta(AgoraNaUF(chave));
            const QString xml = cte ? QStringLiteral("<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe") + chave +
                                          QStringLiteral("\"/></CTe><protCTe><nProt>") + protocolo +
                                          QStringLiteral("</nProt></protCTe></cteProc>")
                                    : QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe") + chave +
                                          QStringLiteral("\"/></NFe><protNFe><nProt>") + protocolo +
                                          QStringLiteral("</nProt></protNFe></nfeProc>");
            atual.campos["xml"] = mdfe ? ProcMDFe(chave, manifestos.count(chave) ? manifestos[chave] : QString(), protocolo,
                                                  atual.Campo("dtautorizacao"))
                                       : xml;
            atual.campos["xmldestinatario"] = QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>");
            atual.campos["xmlcteautorizado"] = atual.campos["xmldestinatario"];
            // The fields of an authorisation are already filled in at this point, so a refusal has
            // to overwrite the status and remove what a rejected document must not show.
            if (!recusa.first.isEmpty()) {
                atual.campos["situacao"] = QStringLiteral("REJEITADA");
                atual.campos["cstat"] = recusa.first;
                atual.campos["xmotivo"] = QString(recusa.second).replace(delimitador_, QStringLiteral(" "));
                // Erased, not emptied, although Campo reads both the same way. The reason above
                // loses any delimiter, because a consult joins it with other fields on one line.
                for (const char* campo : {"nprotenvio", "dtautorizacao", "xml", "xmldestinatario", "xmlcteautorizado"})
                    atual.campos.erase(QString::fromLatin1(campo));
            } else if (emiteNFe) {
                EmiteNFe(linhasNota.join(QStringLiteral("\r\n")), protocolo, atual);
            }
            auto roteiro = resultadoEnvio_.find(chave);
            if (roteiro != resultadoEnvio_.end() && !roteiro->second.empty()) {
                // Applied after the refusal and the issue, so a scripted field has the last word.
                // A script may name fields in any case; they are stored in lower case, as Campo
                // expects.
                for (const auto& [campo, v] : roteiro->second.front()) atual.campos[campo.toLower()] = v;
                // The last result stays in the queue. With a rejection and then an authorisation
                // scripted, the second send and the later ones get the authorisation. Because the
                // entry remains, a scripted key does not take the already-authorised shortcut
                // above.
                if (roteiro->second.size() > 1) roteiro->second.erase(roteiro->second.begin());
            }
            auto& lista = documentos_[tipo];
            // Every entry with this key is overwritten, discarded ones included, so a key that was
            // sent before does not gain another line in the table.
            bool substituido = false;
            for (Documento& d : lista)
                if (d.Campo("chave") == chave) {
                    d = atual;
                    substituido = true;
                }
            if (!substituido) lista.push_back(atual);
            // The manifests' reply: one line each, the key in the second field; a contingency registration
            // names the key first.
            if (mdfe) {
                // Read after the script was applied, so a scripted cstat of 999 is enough to get
                // the contingency form of the line.
                const QString codigo = atual.Campo("cstat");
                linhasMDFe << (codigo == QLatin1String("999")
                                   ? Linha({chave, codigo, atual.Campo("xmotivo")})
                                   : Linha({lote, chave, codigo, atual.Campo("xmotivo")}));
            }
        } else if (dentro && (nome == QLatin1String("id_a03") || nome == QLatin1String("id_3"))) {
            // The kind ("NFe", "CTe", "NFCE", ...) and then the key.
            atual.campos["chave"] = valor.mid(valor.indexOf(QRegularExpression(QStringLiteral("[0-9]"))));
        } else if (dentro && (nome == QLatin1String("nnf_b08") || nome == QLatin1String("nct_12"))) {
            // The number is stored under both names whichever kind of document it is, so a consult
            // can ask for either one; "numero" reaches it through the synonym.
            atual.campos["nnf"] = valor;
            atual.campos["nct"] = valor;
        } else if (dentro && nome == QLatin1String("nmdf_10")) {
            atual.campos["nmdf"] = valor;
        } else if (dentro && (nome == QLatin1String("serie_b07") || nome == QLatin1String("serie_11") ||
                              nome == QLatin1String("serie_9"))) {
            atual.campos["serie"] = valor;
        }
    }
    // Returned as an answer and not thrown, so RespostaEnvia has nothing to restore; no document
    // was stored in this case.
    if (recebidos == 0)
        return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManTx2Exception"),
                      QStringLiteral("Nenhum documento no lote")});
    // Filled for manifests alone, which are answered with one line per document. The other kinds
    // get the summary sentence below, and the client learns each result through a consult.
    if (!linhasMDFe.isEmpty()) return linhasMDFe.join(QStringLiteral("\r\n"));
    return QStringLiteral("Lote ") + lote + QStringLiteral(" recebido com ") + QString::number(recebidos) +
           QStringLiteral(" documento(s)");
}

// The reply stays in force for later requests of that exact path until it is replaced or cleared.
// It is looked up before the login, so it is given to a request without a cookie as well.
void EdocManagerServer::RespondeCaminho(const QString& caminho, const QString& corpo) {
    std::lock_guard lock(mutex_);
    respostasCaminho_[caminho] = Resposta{Resposta::Corpo, 200, corpo};
}

// Shares one table with RespondeCaminho and NaoRespondeCaminho: the last call for a path decides
// what it answers.
void EdocManagerServer::RespondeCaminhoStatus(const QString& caminho, int status, const QString& corpo) {
    std::lock_guard lock(mutex_);
    respostasCaminho_[caminho] = Resposta{Resposta::Status, status, corpo};
}

void EdocManagerServer::NaoRespondeCaminho(const QString& caminho) {
    std::lock_guard lock(mutex_);
    respostasCaminho_[caminho] = Resposta{Resposta::Nenhuma, 200, QString()};
}

// Used by "imprime" when the request asks for an address. It then replaces the address the manager
// would build for that key.
void EdocManagerServer::SetLinkImpressao(const QString& chave, const QString& link) {
    std::lock_guard lock(mutex_);
    linksImpressao_[chave] = link;
}

void EdocManagerServer::LimpaRespostaCaminho(const QString& caminho) {
    std::lock_guard lock(mutex_);
    respostasCaminho_.erase(caminho);
}

QString EdocManagerServer::RespostaConsulta(const QString& tipo, const HttpExchange& exchange) const {
    // The answer has one line per document, with the fields in the order the request names them.
    const QStringList campos = Q(exchange.Query("Campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // "a=1+and+b=2": the conditions of the filter, '+' or blanks around "and".
    QString filtro = Q(exchange.Query("Filtro"));
    // "nlote=7+and+situacao=AUTORIZADA" turns into two conditions, nlote equal to 7 and situacao
    // equal to AUTORIZADA, and a document must meet both.
    filtro.replace(QLatin1Char('+'), QLatin1Char(' '));
    std::vector<std::pair<QString, QString>> condicoes;
    for (const QString& parte : filtro.split(QRegularExpression(QStringLiteral("\\s+and\\s+"),
                                                                QRegularExpression::CaseInsensitiveOption))) {
        const qsizetype igual = parte.indexOf(QLatin1Char('='));
        // Names go to lower case, but values are compared exactly as written, case and quotes
        // included.
        if (igual > 0) condicoes.emplace_back(parte.left(igual).trimmed().toLower(), parte.mid(igual + 1).trimmed());
    }
    QStringList linhas;
    // The event view lists the events the manager keeps apart, after any document given with the kind.
    std::vector<Documento> documentos;
    if (auto it = documentos_.find(tipo); it != documentos_.end()) documentos = it->second;
    if (Q(exchange.Query("Visao")) == QLatin1String("TspdVWEventos"))
        if (auto it = documentos_.find(tipo + QStringLiteral("-eventos")); it != documentos_.end())
            documentos.insert(documentos.end(), it->second.begin(), it->second.end());
    // A filter without a usable condition selects nothing instead of everything, and the request
    // gets the "Nenhum registro encontrado" answer.
    if (!condicoes.empty()) {
        for (const Documento& d : documentos) {
            if (d.descartado) continue;
            bool atende = true;
            for (const auto& [campo, valor] : condicoes)
                if (d.Campo(campo) != valor) atende = false;
            if (!atende) continue;
            QStringList valores;
            // A field the document lacks gives an empty value, so the positions of the others on
            // the line do not shift.
            for (const QString& c : campos) valores << d.Campo(c.trimmed());
            linhas << valores.join(delimitador_);
        }
    }
    const bool limite = !Q(exchange.Query("limite")).isEmpty();
    // Cuts before the event view adds its second lines, so limite=1 gives one event on two lines.
    // A limit of 0, or one that is no number, leaves nothing.
    if (limite && !linhas.isEmpty()) linhas = linhas.mid(0, Q(exchange.Query("limite")).toInt());
    if (linhas.isEmpty()) return QStringLiteral("Nenhum registro encontrado");
    // The event view answers each event on a line of its own followed by a line of the peer's own.
    if (Q(exchange.Query("Visao")) == QLatin1String("TspdVWEventos")) {
        QStringList pares;
        for (const QString& l : linhas) pares << l << QStringLiteral("-");
        linhas = pares;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

// Called with the mutex held.
void EdocManagerServer::AtendeManager(HttpExchange& exchange, Requisicao& r) {
    // The order of the steps below is part of the behaviour: scripted paths come first, then PDFs,
    // then the SAT mode, then the import with its own authentication. Just what is left has to
    // pass the cookie login before the operation is chosen. The steps that end early set the
    // answer themselves.
    const auto cookie = LeCookie(Q(exchange.Header("Cookie")));
    auto valor = [&cookie](const char* nome) {
        auto it = cookie.find(QString::fromLatin1(nome));
        return it == cookie.end() ? QString() : it->second;
    };
    r.cookieCnpj = valor("cnpj");
    r.cookieGrupo = valor("grupo");
    r.cookieUsuario = valor("usuario");
    // The record keeps whether the password matched, not the password. The match is false while no
    // password is configured, even for a cookie without one.
    r.cookieSenhaConfere = !loginSenha_.isEmpty() && valor("senha") == loginSenha_;
    if (exchange.method == "POST") r.formulario = exchange.FormFields();
    // The e-mail of a correction letter: its lines encoded twice, one "field" with no "=".
    if (exchange.method == "POST" && Q(exchange.path).endsWith(QLatin1String("/email")) &&
        exchange.body.find('=') == std::string::npos) {
        // The "=" signs are encoded too, so the body has to be decoded once before it can be
        // split, and each value once more. "assunto%3DNota%25201" becomes "assunto=Nota%201" and
        // then the field assunto with "Nota 1".
        const QString linhas = QUrl::fromPercentEncoding(QByteArray::fromStdString(exchange.body));
        // FormFields already read the undecoded body as a form, so that result is thrown away
        // first.
        r.formulario.clear();
        for (const QString& linha : linhas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const qsizetype igual = linha.indexOf(QLatin1Char('='));
            r.formulario.emplace_back(linha.left(igual).toStdString(),
                                      QUrl::fromPercentEncoding(linha.mid(igual + 1).toLatin1()).toStdString());
        }
    }

    const QString caminho = Q(exchange.path);
    auto scripted = respostasCaminho_.find(caminho);
    // Looked up before anything else is decided, so a test can replace the answer of a path in SAT
    // mode or without a valid login.
    if (scripted != respostasCaminho_.end()) {
        AplicaResposta(scripted->second, exchange);
        return;
    }
    // The PDFs the print links name are fetched without the login.
    if (caminho.startsWith(QLatin1String("/ManagerAPIWeb/pdf/"))) {
        // When AtendePdf returns true the request is done; otherwise the address is treated as
        // that of a document's own PDF.
        if (AtendePdf(exchange, caminho)) return;
        // 19 is the length of "/ManagerAPIWeb/pdf/". The key is what follows up to the first dot,
        // so "/ManagerAPIWeb/pdf/123.pdf" gives "123".
        const QString chave = caminho.mid(19).section(QLatin1Char('.'), 0, 0);
        if (const Documento* d = DocumentoAtivo(QStringLiteral("nfe"), chave)) {
            // An NF-e's DANFE is drawn from the XML kept with it; a note without an authorised one has none.
            try {
                exchange.answer = DanfeDoDocumento(*d).toStdString();
                // Set after the drawing succeeded: when DanfeDoDocumento throws, the 404 with its
                // text does not go out labelled as a PDF.
                exchange.contentType = "application/pdf";
            } catch (const std::exception& e) {
                exchange.status = 404;
                exchange.answer = Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManDanfeException"),
                                         QString::fromUtf8(e.what())})
                                      .toStdString();
            }
            return;
        }
        // An NF-e or NFC-e the manager does not keep has no DANFE: the manager's answer for an unknown
        // document, never a PDF that is not that note's.
        static const QRegularExpression chaveNFe(QStringLiteral("^[0-9]{20}(55|65)[0-9]{22}$"));
        // Positions 21 and 22 of a 44-digit key hold the model, 55 for an NF-e and 65 for an
        // NFC-e. The pattern is 20 digits, the model and 22 digits.
        if (chaveNFe.match(chave).hasMatch()) {
            exchange.status = 404;
            exchange.answer = NaoEncontrado(chave).toStdString();
            return;
        }
        // The remaining keys, such as those of a CT-e or a manifest not answered above, get the
        // fixed sample document.
        exchange.contentType = "application/pdf";
        exchange.answer = PdfExemplo().toStdString();
        return;
    }
    if (sat_) {
        // "/ManagerAPIWeb/sat/envia" splits into three parts, and the one at index 2 is the
        // operation. The kind is not looked at; a shorter path gives an empty operation, which
        // AtendeSAT answers with 404.
        const QStringList p = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        AtendeSAT(exchange, p.value(2));
        return;
    }

    // The XML import of incoming invoices asks for a supplier's NF-e and its DANFE address with the
    // service's headers and basic authentication instead of the manager screen's cookie login (its XML
    // request names encode=true; its DANFE request comes with the headers).
    const bool importacao = (caminho == QLatin1String("/ManagerAPIWeb/nfe/xml") && exchange.HasQuery("encode")) ||
                            (caminho == QLatin1String("/ManagerAPIWeb/nfe/imprime") && !r.encode.isEmpty());
    // A request that does carry a cookie goes on to the normal login below, even on these two
    // paths.
    if (importacao && exchange.Header("Cookie").empty()) {
        // The header values and the result of the basic authentication are expected in r on entry.
        // Any one missing gives 401 with the challenge an HTTP client needs to send its
        // credentials.
        if (r.encode != QLatin1String("true") || r.cnpj.isEmpty() || r.grupo.isEmpty() || !r.senhaConfere) {
            exchange.status = 401;
            exchange.answer = "Unauthorized";
            exchange.AddHeader("WWW-Authenticate", "Basic realm=\"ManagerAPIWeb\"");
            return;
        }
        const QString chave = Q(exchange.Query("ChaveNota"));
        if (caminho.endsWith(QLatin1String("/xml"))) {
            // A note kept here and not discarded comes first; the inbox folder is used when there
            // is none.
            const Documento* d = DocumentoAtivo(QStringLiteral("nfe"), chave);
            exchange.answer = (d ? d->Campo("xml") : XmlCaixaEntradaNFe(chave, NaoEncontrado(chave), pastaCaixa_)).toStdString();
        } else {
            // The address is given without checking that the note exists; an unknown key is
            // answered when the PDF itself is fetched.
            exchange.answer = (baseUrl_ + QStringLiteral("/ManagerAPIWeb/pdf/") + chave + QStringLiteral(".pdf")).toStdString();
        }
        return;
    }

    // Password and user have to match each time, while group and CNPJ are compared just when they
    // were configured.
    const bool loginOk = r.cookieSenhaConfere && r.cookieUsuario == loginUsuario_ &&
                         (loginGrupo_.isEmpty() || valor("grupo") == loginGrupo_) &&
                         (loginCnpj_.isEmpty() || r.cookieCnpj == loginCnpj_);
    // The request for the documents addressed to the company (Documento=dfe).
    const bool dfe = exchange.method == "POST" && caminho.endsWith(QLatin1String("/envia")) &&
                     Q(exchange.FormField("arquivo")) == QLatin1String("Documento=dfe");
    // Tested apart from the general login refusal because this request gets another exception
    // name, with its fields separated by commas whatever delimitador_ holds.
    if (dfe && !loginOk) {
        exchange.answer = "EXCEPTION,EspdAPIWebAuthenticationException,Usuário ou senha inválidos para o grupo informado.";
        return;
    }
    if (dfe) {
        // Without scripted replies the answer is 137, no document found. With them the front one
        // is used and the last stays, so a client that keeps asking goes on receiving that last
        // one.
        QString resposta = QStringLiteral("137") + delimitador_ + QStringLiteral("Nenhum documento localizado");
        if (!respostasDfe_.empty()) {
            resposta = respostasDfe_.front();
            if (respostasDfe_.size() > 1) respostasDfe_.erase(respostasDfe_.begin());
        }
        exchange.answer = resposta.toStdString();
        return;
    }
    if (!loginOk) {
        exchange.answer = Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManLoginException"),
                                 QStringLiteral("Usuário ou senha inválidos para o grupo informado.")})
                              .toStdString();
        return;
    }

    // /ManagerAPIWeb/<tipo>/<operacao>
    const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For "/ManagerAPIWeb/nfe/consulta" the kind is "nfe" and the operation "consulta". Missing
    // parts become empty strings, and an empty operation falls through to the 404 at the end
    // unless the kind is "printmanager".
    const QString tipo = partes.size() > 1 ? partes.at(1) : QString();
    const QString operacao = partes.size() > 2 ? partes.at(2) : QString();
    QString resposta;
    // The first branch that fits answers. The special cases, such as an "envia" with a correction
    // letter or the "cancela" of an NF-e, therefore have to stand before the general branch of the
    // same operation.
    if (operacao == QLatin1String("consulta")) {
        resposta = RespostaConsulta(tipo, exchange);
    } else if (operacao == QLatin1String("xml")) {
        const QString chave = Q(exchange.Query("ChaveNota"));
        const Documento* d = DocumentoAtivo(tipo, chave);
        resposta = d ? d->Campo("xml") : NaoEncontrado(chave);
    } else if (operacao == QLatin1String("descarta")) {
        const QString chave = Q(exchange.FormField("chaveNota"));
        bool descartou = false;
        // DocumentoAtivo gives one document at a time and skips discarded ones, so marking each
        // hit leads to the next and ends the loop. Discarded documents stay in the table, hidden
        // from consults.
        while (Documento* d = DocumentoAtivo(tipo, chave)) {
            d->descartado = true;
            descartou = true;
        }
        resposta = descartou ? Linha({QStringLiteral("OK"), QStringLiteral("Documento descartado com sucesso")})
                             : NaoEncontrado(chave);
    } else if (tipo == QLatin1String("nfse") &&
               (operacao == QLatin1String("envia") || operacao == QLatin1String("resolve") ||
                operacao == QLatin1String("descarta") || operacao == QLatin1String("consulta") ||
                operacao == QLatin1String("cancela"))) {
        resposta = RespostaNFSe(operacao, exchange, r);
    } else if (operacao == QLatin1String("envia") && Q(exchange.FormField("DOCUMENTO")) == QLatin1String("CCE")) {
        // Kept before the reply is chosen, so CartasCorrecao lists a letter that was refused as
        // well.
        cartasCorrecao_.push_back(exchange.FormFields());
        const QString chave = Q(exchange.FormField("chavenota"));
        auto roteiro = respostasCCe_.find(chave);
        if (roteiro != respostasCCe_.end() && !roteiro->second.empty()) {
            resposta = roteiro->second.front();
            // The last scripted reply stays, so sending the letter again gets the same answer.
            if (roteiro->second.size() > 1) roteiro->second.erase(roteiro->second.begin());
            // A scripted authorisation also has to leave the event behind. With "|" as delimiter,
            // "AUTORIZADA|135123|ok" registers the letter with protocol 135123; a scripted reply
            // of another form registers nothing.
            if (resposta.startsWith(QStringLiteral("AUTORIZADA") + delimitador_))
                RegistraCartaCorrecao(exchange, resposta.section(delimitador_, 1, 1));
        } else {
            resposta = RespostaCartaCorrecaoNFe(exchange);
        }
    } else if (operacao == QLatin1String("envia")) {
        resposta = RespostaEnvia(tipo, Q(exchange.FormField("arquivo")));
    } else if (operacao == QLatin1String("resolve")) {
        const QString chave = Q(exchange.FormField("chaveNota"));
        Documento* d = DocumentoAtivo(tipo, chave);
        // The not-found answer is the default and is replaced once the document turns up. The
        // cancelling and closing branches below work the same way.
        resposta = NaoEncontrado(chave);
        if (d) {
            d->campos["situacao"] = QStringLiteral("AUTORIZADA");
            d->campos["cstat"] = QStringLiteral("100");
            d->campos["xmotivo"] = QStringLiteral("Autorizado o uso da NF-e");
            // The scripted fields are laid over the authorised state, so a script can leave the
            // document rejected. The reply is OK in both cases; the client sees the difference in
            // its next consult.
            auto roteiro = resultadoResolve_.find(chave);
            if (roteiro != resultadoResolve_.end())
                for (const auto& [campo, v] : roteiro->second) d->campos[campo.toLower()] = v;
            resposta = Linha({QStringLiteral("OK"), QStringLiteral("Documento resolvido")});
        }
    } else if (operacao == QLatin1String("email")) {
        resposta = QStringLiteral("Email enviado com sucesso");
    } else if (operacao == QLatin1String("cancela") &&
               (tipo == QLatin1String("nfe") || (tipo == QLatin1String("nfce") && !autoridadeNFe_.isEmpty()))) {
        // A manager transmitting to the authority sends an NFC-e's cancellation there as an NF-e's.
        resposta = RespostaCancelamentoNFe(tipo, exchange);
    } else if (operacao == QLatin1String("cancela")) {
        const QString chave = Q(exchange.FormField("ChaveNota"));
        Documento* d = DocumentoAtivo(tipo, chave);
        resposta = NaoEncontrado(chave);
        if (d) {
            // Drawn after the document was found, so a request for an unknown key uses up no
            // protocol number.
            const QString protocolo = Protocolo("135");
            d->campos["situacao"] = QStringLiteral("CANCELADA");
            d->campos["cstat"] = QStringLiteral("135");
            const QString motivo = tipo == QLatin1String("mdfe") ? QStringLiteral("Evento registrado e vinculado a MDF-e")
                                                                  : QStringLiteral("Evento registrado e vinculado a NFC-e");
            d->campos["xmotivo"] = motivo;
            d->campos["nprotcanc"] = protocolo;
            // The time is that of the issuer's state, taken from the key, in the same form as the
            // authorisation moment.
            d->campos["dtcancelamento"] = edocmanager::DataConsulta(AgoraNaUF(chave));
            if (tipo == QLatin1String("mdfe"))
                d->campos["xmlcancdestinatario"] = QStringLiteral("<![CDATA[<procCancMDFe><nProt>") + protocolo +
                                                   QStringLiteral("</nProt></procCancMDFe>]]>");
            resposta = Linha({protocolo, QStringLiteral("135"), motivo});
        }
    } else if (operacao == QLatin1String("encerra") || operacao == QLatin1String("inccond")) {
        // MDF-e events: the closing marks the manifest closed; a driver inclusion changes nothing kept here.
        const QString chave = Q(exchange.FormField("ChaveNota"));
        Documento* d = DocumentoAtivo(tipo, chave);
        resposta = NaoEncontrado(chave);
        if (d) {
            // Both operations draw a protocol and give the same reply. Just "encerra" changes the
            // document, and afterwards the key still counts as held authorised when it is sent
            // again.
            const QString protocolo = Protocolo("950");
            if (operacao == QLatin1String("encerra")) {
                d->campos["situacao"] = QStringLiteral("ENCERRADA");
                d->campos["cstat"] = QStringLiteral("135");
                d->campos["xmotivo"] = QStringLiteral("Evento registrado e vinculado a MDF-e");
                d->campos["nprotenc"] = protocolo;
                d->campos["dtencerramento"] = edocmanager::DataConsulta(AgoraNaUF(chave));
            }
            resposta = Linha({protocolo, QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a MDF-e")});
        }
    } else if (operacao == QLatin1String("inutiliza")) {
        // Accepts the request without looking at its number range and keeps nothing, so a later
        // consult shows no trace of it.
        resposta = Linha({Protocolo("150"),
                          QStringLiteral("102"), QStringLiteral("Inutilizacao de numero homologado")});
    } else if (operacao == QLatin1String("imprime")) {
        // Clients write the parameter in two ways; the lower-case form wins when both are present.
        QString chave = Q(exchange.Query("chavenota"));
        if (chave.isEmpty()) chave = Q(exchange.Query("ChaveNota"));
        // Decides between the two kinds of answer below: the address of a PDF, or printing on the
        // printer.
        const bool url = Q(exchange.Query("url")) == QLatin1String("1") || Q(exchange.Query("Url")) == QLatin1String("1");
        const auto link = linksImpressao_.find(chave);
        if (url && link != linksImpressao_.end())
            resposta = link->second;
        // A correction letter's print is the letter's, not the note's DANFE.
        else if (url && Q(exchange.Query("DOCUMENTO")).compare(QLatin1String("CCE"), Qt::CaseInsensitive) == 0)
            resposta = baseUrl_ + QStringLiteral("/ManagerAPIWeb/pdf/cce/") + chave + QStringLiteral(".pdf");
        // An NF-e on the printer: its DANFE drawn from the nfeProc kept, or the reason it cannot be.
        else if (!url && tipo == QLatin1String("nfe") && !exchange.HasQuery("DOCUMENTO"))
            resposta = ImprimeNaImpressora(chave);
        // A correction letter on the printer: the letter's print, not the note's DANFE.
        else if (!url && tipo == QLatin1String("nfe") &&
                 Q(exchange.Query("DOCUMENTO")).compare(QLatin1String("CCE"), Qt::CaseInsensitive) == 0)
            resposta = ImprimeNaImpressora(chave, true);
        // A manifest on the printer: its DAMDFE drawn from the mdfeProc kept, or the reason it cannot be.
        else if (!url && tipo == QLatin1String("mdfe"))
            resposta = ImprimeDamdfeNaImpressora(chave);
        else
            resposta = url ? baseUrl_ + QStringLiteral("/ManagerAPIWeb/pdf/") + chave + QStringLiteral(".pdf")
                           : QStringLiteral("Impressão enviada para a impressora");
    } else if (tipo == QLatin1String("printmanager")) {
        resposta = QStringLiteral("OK");
    } else if (operacao == QLatin1String("status")) {
        // A text set with SetStatus is answered whole. The default is built on each request, so it
        // shows a mode changed in the meantime.
        auto it = status_.find(tipo);
        resposta = it != status_.end() ? it->second
                                       : QStringLiteral("[Status]\r\nAMBIENTE=2|Homologação\r\nMODOATUAL=") +
                                             ModoAtual(tipo) +
                                             QStringLiteral("\r\nSCAN=107|Serviço SCAN em Operação\r\n"
                                                            "NORMAL=107|Serviço em Operação\r\n[Estatística]");
    } else if (operacao == QLatin1String("modo")) {
        // Tells the uses of "modo" apart by the parameters present, in this order: the
        // certificate's expiry, a change of mode, the tax-unit print option, and otherwise the
        // current settings.
        if (exchange.HasQuery("GETVENCIMENTOCERTIFICADO")) {
            auto it = vencimento_.find(tipo);
            resposta = it != vencimento_.end() ? it->second : QString();
        } else if (exchange.HasQuery("Modo") || exchange.HasQuery("modo")) {
            // The point of sale asks "modo=" in lower case.
            modo_[tipo] = Q(exchange.HasQuery("Modo") ? exchange.Query("Modo") : exchange.Query("modo"));
            // The new mode is kept for that kind and appears in its later default status and
            // settings replies. Its value is not checked against a list.
            resposta = Linha({QStringLiteral("OK"), QStringLiteral("Modo de operação alterado para ") + modo_[tipo]});
        } else if (exchange.HasQuery("ImprimirUnidadeTributada")) {
            resposta = QStringLiteral("OK");
        } else {
            // A kind without a setting answers NORMAL and 0. Reading numeroAutomatico_ with
            // operator[] adds a false entry for it, which gives the same answer as no entry.
            resposta = QStringLiteral("ModoOperacao=") + ModoAtual(tipo) + QStringLiteral("\r\nNumeroAutomatico=") +
                       (numeroAutomatico_[tipo] ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("\r\n");
        }
    } else {
        exchange.status = 404;
        resposta = QStringLiteral("Not Found");
    }
    // The branches just fill resposta; the conversion to UTF-8 bytes is done here for all of them.
    exchange.answer = resposta.toStdString();
}

// Replaces the replies queued for that key. An empty list counts as no script, and the letter is
// then answered by RespostaCartaCorrecaoNFe.
void EdocManagerServer::SetRespostaCCe(const QString& chave, const QStringList& respostas) {
    std::lock_guard lock(mutex_);
    respostasCCe_[chave] = std::vector<QString>(respostas.begin(), respostas.end());
}

std::vector<std::vector<std::pair<std::string, std::string>>> EdocManagerServer::CartasCorrecao() const {
    std::lock_guard lock(mutex_);
    return cartasCorrecao_;
}

// While on, requests that are neither scripted paths nor PDFs go to AtendeSAT, without the cookie
// login.
void EdocManagerServer::SetSAT(bool sat) {
    std::lock_guard lock(mutex_);
    sat_ = sat;
}

// The function is called from Protocolo while a request holds the mutex, so it must not call a
// method of this server that locks. An empty function brings back the internal counter.
void EdocManagerServer::SetProtocolos(std::function<long long()> proximo) {
    std::lock_guard lock(mutex_);
    serieProtocolos_ = std::move(proximo);
}

// Called under the mutex as well while a request is handled, so it must not call a locking method
// of this server. An empty function returns to the local clock.
void EdocManagerServer::SetRelogio(std::function<QDateTime()> relogio) {
    std::lock_guard lock(mutex_);
    relogio_ = std::move(relogio);
}

void EdocManagerServer::SetToleranciaRelogio(std::chrono::seconds tolerancia) {
    std::lock_guard lock(mutex_);
    tolerancia_ = tolerancia;
}

// Reads relogio_ without locking, so the caller has to hold the mutex.
QDateTime EdocManagerServer::Agora() const {
    return relogio_ ? relogio_() : rtl::AgoraLocal();
}

// The first two digits of a key are the issuer's state code, 41 for Paraná for instance, and they
// choose the time zone.
QString EdocManagerServer::AgoraNaUF(const QString& chave) const {
    return SefazServer::MomentoNaUF(Agora(), chave.left(2));
}

// Returns the authority's code and reason; an empty code means that nothing stands against the
// document. The first check that fails decides, so a document with several errors reports one.
std::pair<QString, QString> EdocManagerServer::RecusaPropria(const QString& tipo, const QString& tx2) {
    // The TX2 becomes XML with elements named after its fields, which is how campo finds
    // "dhEmi_14" or "CNPJ_C02" by name.
    const QString xml = SefazServer::XmlDoTx2MDFe(tx2);
    const auto campo = [&xml](const char* nome) {
        const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(nome)),
                                    QRegularExpression::CaseInsensitiveOption);
        // Takes the first occurrence, whatever the case of the name. A missing field gives an
        // empty string.
        return re.match(xml).captured(1).trimmed();
    };
    // The issuer's state, from the key of the document's id field: a moment without offset is its time.
    const auto uf = [&campo](const char* id) {
        static const QRegularExpression digitos(QStringLiteral("[0-9]{44}"));
        // Finds the 44 digits behind any prefix: "NFe41..." gives "41". Without a full key the
        // state is empty.
        return digitos.match(campo(id)).captured(0).left(2);
    };
    if (tipo == QLatin1String("mdfe")) {
        // The moment of issue is checked first; the contents, with the notes carried, are looked
        // at just when it passes.
        SefazServer::Recusa r = SefazServer::VerificaEmissao(campo("dhEmi_14"), Agora(), tolerancia_,
                                                             SefazServer::kAtrasoEmissao, uf("ID_3"));
        // The notes it carries: those the manager keeps authorised.
        if (!r.Recusado())
            r = SefazServer::VerificaConteudoMDFe(xml, [this](const QString& chNFe) {
                const Documento* nota = DocumentoAtivo(QStringLiteral("nfe"), chNFe);
                return nota && nota->Campo(QStringLiteral("situacao")) == QLatin1String("AUTORIZADA");
            });
        return {r.codigo, r.motivo};
    }
    // The NF-e and NFC-e it authorises itself; with the authority set, the authority checks them.
    if ((tipo != QLatin1String("nfe") && tipo != QLatin1String("nfce")) || !autoridadeNFe_.isEmpty()) return {};
    // Missing fields are skipped by the three tests below, so a sale without an identified
    // recipient passes them. The issuer is tested before the recipient, and the moment of issue
    // comes last.
    const QString emitente = campo("CNPJ_C02"), cnpj = campo("CNPJ_E02"), cpf = campo("CPF_E03");
    if (!emitente.isEmpty() && !SefazServer::CnpjValido(emitente))
        return {QStringLiteral("207"), QStringLiteral("Rejeição: CNPJ do emitente inválido")};
    if (!cnpj.isEmpty() && !SefazServer::CnpjValido(cnpj))
        return {QStringLiteral("208"), QStringLiteral("Rejeição: CNPJ do destinatário inválido")};
    if (!cpf.isEmpty() && !SefazServer::CpfValido(cpf))
        return {QStringLiteral("237"), QStringLiteral("Rejeição: CPF do destinatário inválido")};
    const SefazServer::Recusa r = SefazServer::VerificaEmissao(campo("dhEmi_B09"), Agora(), tolerancia_,
                                                               SefazServer::kAtrasoEmissao, uf("ID_A03"));
    return {r.codigo, r.motivo};
}

QString EdocManagerServer::Protocolo(const char* prefixo) {
    // An outside series is cut to 12 digits and padded with zeros: prefix "150" and 123456 give
    // "150000000123456", 15 digits in all.
    if (serieProtocolos_)
        return QString::fromLatin1(prefixo) +
               QStringLiteral("%1").arg(serieProtocolos_() % 1000000000000LL, 12, 10, QLatin1Char('0'));
    // The counter goes up before it is used, so the first protocol with prefix "150" is
    // "150260000000001". The counter is shared by all prefixes.
    return QString::fromLatin1(prefixo) + QStringLiteral("2600000%1").arg(++protocolos_, 5, 10, QLatin1Char('0'));
}

// Sets the outcome of later SAT sends. "06000" alone makes a send store a coupon and return its
// key.
void EdocManagerServer::SetResultadoSAT(const QString& status, const QString& descricao) {
    std::lock_guard lock(mutex_);
    statusSAT_ = status;
    descricaoSAT_ = descricao;
}

QByteArray EdocManagerServer::DanfeDoDocumento(const Documento& d) {
    // The recipient's authorised XML, else the note's.
    QString xml = d.Campo(QStringLiteral("xmldestinatario"));
    // 9 is the length of "<![CDATA[" and 3 that of "]]>"; the drawing needs the bare XML inside.
    if (xml.startsWith(QLatin1String("<![CDATA["))) xml = xml.mid(9).chopped(3);
    if (xml.trimmed().isEmpty()) xml = d.Campo(QStringLiteral("xml"));
    const edocs::DanfeNFe danfe(xml);
    // The folder and the PDF in it are deleted when the method ends, so the bytes are read and
    // returned before that. The file object is declared later and is therefore closed first.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("danfe.pdf"));
    danfe.GravaPdf(arquivo, danfe.OrientacaoDaNota());
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw rtl::Exception(QStringLiteral("DANFE não gerada."));
    return f.readAll();
}

QByteArray EdocManagerServer::PdfExemplo() {
    // Has the PDF header and end mark but no pages: enough for a client that checks for a PDF, not
    // for one that wants to show it.
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
}

// Called with the mutex held.
void EdocManagerServer::AtendeSAT(HttpExchange& exchange, const QString& operacao) {
    // A reference to the table "sat", created on first use, so the coupons added here can also be
    // read with Documentos.
    auto& cfes = documentos_[QStringLiteral("sat")];
    QString resposta;
    if (operacao == QLatin1String("envia")) {
        QString id;
        // 13 is the length of "IdIntegracao=". If the line occurs more than once, the last one
        // counts.
        for (const QString& linha : Q(exchange.FormField("arquivo")).split(QRegularExpression(QStringLiteral("\r\n|\n"))))
            if (linha.startsWith(QLatin1String("IdIntegracao="), Qt::CaseInsensitive)) id = linha.mid(13).trimmed();
        QString chave;
        // With another status, or without an id, nothing is stored and the reply carries an empty
        // key.
        if (statusSAT_ == QLatin1String("06000") && !id.isEmpty()) {
            Documento d;
            d.campos["idintegracao"] = id;
            d.campos["status"] = statusSAT_;
            // Numbered by position: the first coupon gets 1, the next 2. Coupons are not removed
            // here, so numbers do not repeat.
            d.campos["numero"] = QString::number(cfes.size() + 1);
            d.campos["serie"] = QStringLiteral("900001234");
            // The id fills the last five digits: "12" makes a key ending in 00012. An id that is
            // no number converts to 0 and ends in 00000.
            d.campos["chave"] = QStringLiteral("352603112223330001815990000012340000000%1").arg(id.toInt(), 5, 10, QLatin1Char('0'));
            chave = d.campos["chave"];
            cfes.push_back(d);
        }
        // protocol | key | status, then the description after its delimiter
        resposta = Linha({QStringLiteral("P") + id, chave, statusSAT_, descricaoSAT_});
    } else if (operacao == QLatin1String("consultaoffline")) {
        QString filtro = Q(exchange.Query("filtro"));
        const QString id = filtro.startsWith(QLatin1String("idintegracao=")) ? filtro.mid(13) : QString();
        // Stays the answer when no coupon matches. If several have the same id, the last one
        // stored is reported.
        resposta = QStringLiteral("Nenhum registro foi encontrado");
        // key | - | status | - | emission date | time | number | - | - | description | -
        for (const Documento& d : cfes)
            if (d.Campo("idintegracao") == id)
                resposta = Linha({d.Campo("chave"), QString(), d.Campo("status"), QString(), QStringLiteral("2026-03-10"),
                                  QStringLiteral("09:31:02"), d.Campo("numero"), QString(), QString(),
                                  d.Campo("status") == QLatin1String("07000") ? QStringLiteral("Cupom cancelado")
                                                                              : QStringLiteral("Emitido com sucesso"),
                                  QString()});
    } else if (operacao == QLatin1String("imprime")) {
        // Url=1: the address of the coupon's PDF; else printed on the unit's printer.
        const QString chave = Q(exchange.Query("ChaveNota"));
        if (Q(exchange.Query("Url")) == QLatin1String("1"))
            resposta = baseUrl_ + QStringLiteral("/ManagerAPIWeb/pdf/") + chave + QStringLiteral(".pdf");
        else
            resposta = QStringLiteral("Impressao enviada para ") + Q(exchange.Query("Impressora"));
    } else if (operacao == QLatin1String("cancela")) {
        const QString chave = Q(exchange.FormField("chavenota"));
        // protocol | status, then the description after its delimiter
        resposta = Linha({QStringLiteral("C") + chave.right(5), QStringLiteral("07001"), QStringLiteral("Cupom não encontrado no SAT")});
        for (Documento& d : cfes)
            if (d.Campo("chave") == chave && d.Campo("status") == QLatin1String("06000")) {
                // Kept in the table with its new status, which "consultaoffline" then reports as
                // "Cupom cancelado".
                d.campos["status"] = QStringLiteral("07000");
                resposta = Linha({QStringLiteral("C") + chave.right(5), QStringLiteral("07000"),
                                  QStringLiteral("Cupom cancelado com sucesso")});
            }
    } else {
        exchange.status = 404;
        resposta = QStringLiteral("Not Found");
    }
    exchange.answer = resposta.toStdString();
}

}  // namespace services
