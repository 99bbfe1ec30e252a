#include "edoc/factory/U_RetornoManager.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <functional>
#include <optional>

#include "platform/rtl/Exceptions.h"

QString SituacaoPorCodigoRetorno(int codigo) {
    switch (codigo) {
        case 1:
        case 100:
            return QStringLiteral("A");
        case 3:
        case 101:
        case 135:
        case 151:
            return QStringLiteral("C");
        case 103:
        case 104:
        case 105:
        case 204:
        case 501:
            return QStringLiteral("P");
        case 110:
            return QStringLiteral("G");
        case 132:
            return QStringLiteral("E");
        case 656:
            return QStringLiteral("X");
        default:
            return QStringLiteral("D");
    }
}

QString ConverteDataHoraSefaz(const QString& dataHora) {
    QString d = dataHora.left(19);
    d.replace(QLatin1Char('T'), QLatin1Char(' '));
    // 1-based characters 9-10 day, 6-7 month, 1-4 year, 12-19 time.
    return d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.mid(0, 4) + QLatin1Char(' ') +
           d.mid(11, 8);
}

QString FormataDataHoraSefaz(const QString& fusoHorario, const QDateTime& dataHora) {
    QString texto = dataHora.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
                    dataHora.toString(QStringLiteral("hh:mm:ss"));
    if (!fusoHorario.isEmpty()) texto += fusoHorario;
    return texto;
}

QString RetornaValorEntreTags(const QString& texto, const QString& tagAbertura, const QString& tagFechamento) {
    const qsizetype inicio = texto.indexOf(tagAbertura);
    if (inicio < 0) return QString();
    const qsizetype valor = inicio + tagAbertura.size() + 1;
    const qsizetype fim = texto.indexOf(tagFechamento, valor);
    if (fim < 0) return texto.mid(valor);
    return texto.mid(valor, fim - valor);
}

namespace {

// The document element of the reply; none for a text without one. Malformed XML raises.
std::optional<QDomElement> Raiz(const QString& xml, QDomDocument& documento) {
    if (xml.trimmed().isEmpty()) return std::nullopt;
    QString erro;
    int linha = 0, coluna = 0;
    if (!documento.setContent(xml, true, &erro, &linha, &coluna))
        throw rtl::Exception(QStringLiteral("XML inválido: %1 (linha %2, coluna %3)").arg(erro).arg(linha).arg(coluna));
    const QDomElement raiz = documento.documentElement();
    if (raiz.isNull()) return std::nullopt;
    return raiz;
}

QStringList Linhas(const QString& texto) {
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// Local names, so a reply with or without a prefix reads the same.
QString Nome(const QDomElement& e) {
    return e.localName().isEmpty() ? e.tagName() : e.localName();
}

void ParaCadaFilho(const QDomElement& pai, const std::function<void(const QDomElement&)>& f) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) f(e);
}

QDomElement PrimeiroFilho(const QDomElement& pai) {
    return pai.firstChildElement();
}

// The text of the child of that name; empty when absent.
QString TextoFilho(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (Nome(e) == nome) return e.text();
    return QString();
}


// The event branches: the fields of infEvento, read only when its tpEvento is the one asked for.
void LeEventoPorTipo(const QDomElement& infEvento, const QString& chave, TRetornoManager& r) {
    const QString tipo = TextoFilho(infEvento, QStringLiteral("tpEvento"));
    ParaCadaFilho(infEvento, [&](const QDomElement& e) {
        const QString n = Nome(e);
        if (tipo == QLatin1String("110111")) {
            if (n == chave) r.chaveAcesso = e.text();
            else if (n == QLatin1String("nProt")) r.protocoloCancelamento = e.text();
            else if (n == QLatin1String("dhRegEvento")) r.dataCancelamento = ConverteDataHoraSefaz(e.text());
        } else if (tipo == QLatin1String("110112")) {
            if (n == chave) r.chaveAcesso = e.text();
            else if (n == QLatin1String("nProt")) r.protocoloEncerramento = e.text();
            else if (n == QLatin1String("dhRegEvento")) r.dataEncerramento = ConverteDataHoraSefaz(e.text());
        }
    });
}

}  // namespace

void LeRetornoStatusServico(const QString& xml, TRetornoManager& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoManager r;
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        if (Nome(e) == QLatin1String("cStat")) r.situacao = e.text();
        else if (Nome(e) == QLatin1String("xMotivo")) r.descricaoRetorno = e.text();
    });
    r.XML = Linhas(xml);
    retorno = r;
}

void LeRetornoEnvio(const QString& xml, TRetornoManager& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoManager r;
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        const QString n = Nome(e);
        if (n == QLatin1String("cStat")) r.situacao = e.text();
        else if (n == QLatin1String("xMotivo")) r.descricaoSituacao = e.text();
        else if (n == QLatin1String("infRec")) {
            for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
                if (Nome(f) == QLatin1String("nRec")) {
                    r.recibo = f.text();
                    break;
                }
        } else if (n == QLatin1String("protCTe") || n == QLatin1String("protMDFe")) {
            ParaCadaFilho(PrimeiroFilho(e), [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("chCTe") || m == QLatin1String("chMDFe")) r.chaveAcesso = f.text();
                else if (m == QLatin1String("nProt")) r.protocolo = f.text();
                else if (m == QLatin1String("dhRecbto")) r.dataAutorizacao = ConverteDataHoraSefaz(f.text());
            });
        }
    });
    r.XML = Linhas(xml);
    retorno = r;
}

void LeRetornoEvento(const QString& xml, TRetornoManager& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoManager r;
    const bool eventoCTe = Nome(*raiz) == QLatin1String("retEventoCTe");
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        const QString n = Nome(e);
        if (eventoCTe && n == QLatin1String("infEvento")) {
            ParaCadaFilho(e, [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("chCTe")) r.chaveAcesso = f.text();
                else if (m == QLatin1String("nProt")) r.protocolo = f.text();
                else if (m == QLatin1String("dhRegEvento")) r.dataAutorizacao = ConverteDataHoraSefaz(f.text());
                else if (m == QLatin1String("cStat")) r.situacao = f.text();
                else if (m == QLatin1String("xMotivo")) r.descricaoSituacao = f.text();
            });
        } else if (n == QLatin1String("retEnvEvento")) {
            ParaCadaFilho(e, [&](const QDomElement& retEvento) {
                if (Nome(retEvento) != QLatin1String("retEvento")) return;
                ParaCadaFilho(retEvento, [&](const QDomElement& infEvento) {
                    if (Nome(infEvento) != QLatin1String("infEvento")) return;
                    ParaCadaFilho(infEvento, [&](const QDomElement& f) {
                        const QString m = Nome(f);
                        if (m == QLatin1String("xMotivo")) r.descricaoRetorno = f.text();
                        else if (m == QLatin1String("cStat")) r.situacao = f.text();
                        else if (m == QLatin1String("dhRegEvento")) r.dataAutorizacao = ConverteDataHoraSefaz(f.text());
                        else if (m == QLatin1String("nProt")) r.protocolo = f.text();
                    });
                });
            });
        }
    });
    r.XML = Linhas(xml);
    retorno = r;
}

void LeRetornoConsultaSituacao(const QString& xml, TRetornoManager& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoManager r;
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        const QString n = Nome(e);
        if (n == QLatin1String("cStat")) r.situacao = e.text();
        else if (n == QLatin1String("xMotivo")) r.descricaoSituacao = e.text();
        else if (n == QLatin1String("protNFe") || n == QLatin1String("protCTe") || n == QLatin1String("protMDFe")) {
            ParaCadaFilho(PrimeiroFilho(e), [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("chNFe") || m == QLatin1String("chCTe") || m == QLatin1String("chMDFe"))
                    r.chaveAcesso = f.text();
                else if (m == QLatin1String("nProt")) r.protocolo = f.text();
                else if (m == QLatin1String("dhRecbto")) r.dataAutorizacao = ConverteDataHoraSefaz(f.text());
            });
        } else if (n == QLatin1String("retCancNFe")) {
            ParaCadaFilho(PrimeiroFilho(e), [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("chNFe")) r.chaveAcesso = f.text();
                else if (m == QLatin1String("nProt")) r.protocoloCancelamento = f.text();
                else if (m == QLatin1String("dhRecbto")) r.dataCancelamento = ConverteDataHoraSefaz(f.text());
            });
        } else if (n == QLatin1String("procEventoNFe") || n == QLatin1String("procEventoCTe") ||
                   n == QLatin1String("procEventoMDFe")) {
            const QString ret = n == QLatin1String("procEventoNFe")   ? QStringLiteral("retEvento")
                                : n == QLatin1String("procEventoCTe") ? QStringLiteral("retEventoCTe")
                                                                      : QStringLiteral("retEventoMDFe");
            const QString chave = n == QLatin1String("procEventoNFe")   ? QStringLiteral("chNFe")
                                  : n == QLatin1String("procEventoCTe") ? QStringLiteral("chCTe")
                                                                        : QStringLiteral("chMDFe");
            ParaCadaFilho(e, [&](const QDomElement& retEvento) {
                if (Nome(retEvento) != ret) return;
                const QDomElement infEvento = PrimeiroFilho(retEvento);
                if (n == QLatin1String("procEventoNFe")) {
                    // The NF-e event is read for cancellations only.
                    if (TextoFilho(infEvento, QStringLiteral("tpEvento")) == QLatin1String("110111"))
                        LeEventoPorTipo(infEvento, chave, r);
                } else {
                    LeEventoPorTipo(infEvento, chave, r);
                }
            });
        } else if (n == QLatin1String("retEnvEvento")) {
            ParaCadaFilho(e, [&](const QDomElement& retEvento) {
                if (Nome(retEvento) != QLatin1String("retEvento")) return;
                ParaCadaFilho(PrimeiroFilho(retEvento), [&](const QDomElement& f) {
                    const QString m = Nome(f);
                    if (m == QLatin1String("cStat")) r.situacao = f.text();
                    else if (m == QLatin1String("xMotivo")) r.descricaoSituacao = f.text();
                    else if (m == QLatin1String("chNFe")) r.chaveAcesso = f.text();
                    else if (m == QLatin1String("nProt")) r.protocoloCancelamento = f.text();
                    else if (m == QLatin1String("dhRegEvento")) r.dataCancelamento = ConverteDataHoraSefaz(f.text());
                });
            });
        }
    });
    r.XML = Linhas(xml);
    retorno = r;
}

void LeRetornoEventoCancelamento(const QString& xml, TRetornoManager& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoManager r;
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        const QString n = Nome(e);
        if (n == QLatin1String("infEvento")) {
            ParaCadaFilho(e, [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("chCTe") || m == QLatin1String("chMDFe")) r.chaveAcesso = f.text();
                else if (m == QLatin1String("nProt")) r.protocoloCancelamento = f.text();
                else if (m == QLatin1String("cStat")) r.situacao = f.text();
                else if (m == QLatin1String("dhRegEvento")) r.dataCancelamento = ConverteDataHoraSefaz(f.text());
                else if (m == QLatin1String("xMotivo")) r.descricaoSituacao = f.text();
            });
        } else if (n == QLatin1String("retEnvEvento")) {
            ParaCadaFilho(e, [&](const QDomElement& retEvento) {
                if (Nome(retEvento) != QLatin1String("retEvento")) return;
                ParaCadaFilho(PrimeiroFilho(retEvento), [&](const QDomElement& f) {
                    const QString m = Nome(f);
                    if (m == QLatin1String("chNFe")) r.chaveAcesso = f.text();
                    else if (m == QLatin1String("cStat")) r.situacao = f.text();
                    else if (m == QLatin1String("nProt")) r.protocoloCancelamento = f.text();
                    else if (m == QLatin1String("dhRegEvento")) r.dataCancelamento = ConverteDataHoraSefaz(f.text());
                    else if (m == QLatin1String("xMotivo")) r.descricaoSituacao = f.text();
                    else if (m == QLatin1String("xEvento")) r.descricaoSituacao += QStringLiteral(". ") + f.text();
                });
            });
        }
    });
    r.XML = Linhas(xml);
    retorno = r;
}

void LeRetornoInutilizacao(const QString& xml, TRetornoManager& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoManager r;
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        if (Nome(e) != QLatin1String("infInut")) return;
        ParaCadaFilho(e, [&](const QDomElement& f) {
            const QString m = Nome(f);
            if (m == QLatin1String("cStat")) r.codigoRetorno = f.text();
            else if (m == QLatin1String("xMotivo")) r.descricaoRetorno = f.text();
            else if (m == QLatin1String("nProt")) r.protocolo = f.text();
            else if (m == QLatin1String("dhRecbto")) r.dataAutorizacao = ConverteDataHoraSefaz(f.text());
        });
    });
    r.XML = Linhas(xml);
    retorno = r;
}

void LeSituacaoNFeDistribuicao(const QString& xml, TRetornoManager& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoManager r;
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        const QString n = Nome(e);
        if (n == QLatin1String("cStat") || n == QLatin1String("cSitNFe")) r.situacao = e.text();
        else if (n == QLatin1String("xMotivo")) r.descricaoSituacao = e.text();
        else if (n == QLatin1String("protNFe")) {
            ParaCadaFilho(PrimeiroFilho(e), [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("cStat")) r.situacao = f.text();
                else if (m == QLatin1String("xMotivo")) r.descricaoSituacao = f.text();
                else if (m == QLatin1String("chNFe")) r.chaveAcesso = f.text();
                else if (m == QLatin1String("nProt")) r.protocolo = f.text();
                else if (m == QLatin1String("dhRecbto")) r.dataAutorizacao = ConverteDataHoraSefaz(f.text());
            });
        } else if (n == QLatin1String("resNFe")) {
            ParaCadaFilho(PrimeiroFilho(e), [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("cSitNFe")) r.situacao = f.text();
                else if (m == QLatin1String("chNFe")) r.chaveAcesso = f.text();
                else if (m == QLatin1String("nProt")) r.protocolo = f.text();
                else if (m == QLatin1String("dhRecbto")) r.dataAutorizacao = ConverteDataHoraSefaz(f.text());
            });
        }
    });
    r.XML = Linhas(xml);
    retorno = r;
}

void LeRetornoConsultaRecibo(const QString& xml, int quantidadeNotas, TRetornoRecibo& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoRecibo r;
    r.protNFe.resize(std::max(0, quantidadeNotas));
    size_t proxima = 0;
    const QStringList linhas = Linhas(xml);
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        const QString n = Nome(e);
        if (n == QLatin1String("nRec")) r.nRec = e.text();
        else if (n == QLatin1String("cStat")) r.cStat = e.text();
        else if (n == QLatin1String("xMotivo")) r.xMotivo = e.text();
        else if (n == QLatin1String("dhRecbto")) r.dhRecbto = ConverteDataHoraSefaz(e.text());
        else if (n == QLatin1String("protNFe")) {
            if (proxima >= r.protNFe.size()) return;  // more than the batch had
            TRetornoManager& p = r.protNFe[proxima++];
            ParaCadaFilho(PrimeiroFilho(e), [&](const QDomElement& f) {
                const QString m = Nome(f);
                if (m == QLatin1String("chNFe")) p.chaveAcesso = f.text();
                else if (m == QLatin1String("cStat")) p.situacao = f.text();
                else if (m == QLatin1String("nProt")) p.protocolo = f.text();
                else if (m == QLatin1String("dhRecbto")) p.dataAutorizacao = ConverteDataHoraSefaz(f.text());
                else if (m == QLatin1String("xMotivo")) p.descricaoSituacao = f.text();
            });
            p.XML = linhas;
        }
    });
    retorno = r;
}

QString ExtraiDocZipDistDFe(const QString& xml) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return QString();
    for (QDomElement e = raiz->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (Nome(e) != QLatin1String("loteDistDFeInt")) continue;
        const QDomElement primeiro = e.firstChildElement();
        if (!primeiro.isNull() && Nome(primeiro) == QLatin1String("docZip")) return primeiro.text();
        return QString();
    }
    return QString();
}
