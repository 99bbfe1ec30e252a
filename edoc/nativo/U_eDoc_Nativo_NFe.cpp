// The NF-e road of the component back end: the batch sent through the NF-e component, each note's
// result built from the authority's reply and written back, the mail of the authorised notes, the
// resolve of the notes left in processing.

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "edoc/factory/U_RetornoManager.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/Espera.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"

void TF_eDoc_Nativo::montarRetornoSefaz(const TRetornoManager& entrada, double id_nota,
                                        TRetornoManager& resultado) {
    try {
        resultado.id_documento = id_nota;
        const QString& chave = entrada.chaveAcesso;
        resultado.chaveAcesso = chave;
        resultado.digitoChaveAcesso = chave.right(1);
        resultado.modeloDocumento = chave.mid(20, 2);
        resultado.serie_documento = chave.mid(22, 3);
        resultado.numero_documento = chave.mid(25, 9);
        resultado.formaEmissao = chave.mid(34, 1);
        resultado.EPEC = resultado.modeloDocumento == QLatin1String("55") &&
                         (entrada.descricaoSituacao.contains(QLatin1String(" EPEC ")) ||
                          resultado.formaEmissao == QLatin1String("4"));
        resultado.codigoRetorno = entrada.situacao;
        resultado.descricaoRetorno = entrada.descricaoSituacao;
        resultado.dataAutorizacao = entrada.dataAutorizacao;
        resultado.dataCancelamento = entrada.dataCancelamento;
        resultado.dataEncerramento = entrada.dataEncerramento;
        resultado.protocolo = entrada.protocolo;
        resultado.protocoloCancelamento = entrada.protocoloCancelamento;
        resultado.protocoloEncerramento = entrada.protocoloEncerramento;
        resultado.xmlDestinatario = entrada.XML.join(QStringLiteral("\r\n"));
        resultado.situacao = SituacaoPorCodigoRetorno(rtl::StrToInt(entrada.situacao));
        if (!resultado.situacao.isEmpty())
            resultado.descricaoSituacao = descricaoSituacao(resultado.situacao);
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! "
                                            "Verifique! \r") +
                             QString::fromUtf8(e.what()));
    }
}

namespace {

// Whether the reason says the document went out in the contingency of the form named.
bool EmContingencia(const QString& motivo, const QString& forma) {
    const QString m = motivo.toUpper();
    const auto tem = [&m](const char* texto) { return m.contains(QLatin1String(texto)); };
    if (forma == QLatin1String("FS-DA")) return tem("REGISTRADA") && tem("999");
    if (forma == QLatin1String("CONTINGENCIA")) return tem("REGISTRADA");
    if (forma == QLatin1String("DPEC")) return tem("DPEC") && tem("124") && tem("RECEBIDO");
    if (forma == QLatin1String("EPEC"))
        return tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));
    return false;
}

}  // namespace

void TF_eDoc_Nativo::tratarContingenciaRetorno(double id_nota, const TRetornoManager& entrada,
                                               const QString& forma, bool, TRetornoManager& resultado) {
    resultado = TRetornoManager();
    resultado.id_documento = id_nota;
    try {
        const bool contingencia = EmContingencia(entrada.descricaoSituacao, forma);
        TRetornoManager r;
        montarRetornoSefaz(entrada, id_nota, r);
        resultado.protocolo = r.protocolo;
        resultado.chaveAcesso = r.chaveAcesso;
        resultado.digitoChaveAcesso = r.digitoChaveAcesso;
        resultado.codigoRetorno = r.codigoRetorno;
        resultado.descricaoRetorno = r.descricaoRetorno;
        resultado.situacao = r.situacao;
        resultado.descricaoSituacao = r.descricaoSituacao;
        resultado.eMailEnviado = r.eMailEnviado;
        resultado.destinatariosEmail = r.destinatariosEmail;
        resultado.descricaoFormaEmissao = r.descricaoFormaEmissao;
        resultado.dataCancelamento = r.dataCancelamento;
        resultado.dataAutorizacao = r.dataAutorizacao;
        resultado.serie_documento = r.serie_documento;
        resultado.numero_documento = r.numero_documento;
        resultado.xmlDestinatario = r.xmlDestinatario;
        resultado.EPEC = r.EPEC;
        if (resultado.EPEC && resultado.codigoRetorno == QLatin1String("468"))
            resultado.descricaoRetorno += QStringLiteral(
                "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a "
                "Trasmissão da NFe Novamente.");
        if (contingencia) {
            const bool registrada = forma == QLatin1String("FS-DA") || forma == QLatin1String("CONTINGENCIA");
            resultado.codigoRetorno = registrada ? QStringLiteral("999") : QStringLiteral("124");
            resultado.situacao = QStringLiteral("P");
            resultado.descricaoSituacao = QStringLiteral("Processamento");
            resultado.descricaoRetorno = forma == QLatin1String("CONTINGENCIA")
                                             ? QStringLiteral("MDFe emitido em Contingência")
                                             : QStringLiteral("NFe emitida em Contingência ") + forma;
            resultado.descricaoFormaEmissao = forma;
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") +
            QString::fromUtf8(e.what()));
    }
}

void TF_eDoc_Nativo::setarSituacaoNFeAutorizada(const QString& protocolo, const QString& dataAutorizacao,
                                                const QString& situacao, double id_nota) {
    if (situacao != QLatin1String("A")) return;
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(
            QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
                           "DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), "
                           "NUMERO_PROTOCOLO = :PROTOCOLO WHERE ID_NOTA_FISCAL = :ID; COMMIT; END;"));
        Q.ParamByName(QStringLiteral("DATA"))->SetAsString(dataAutorizacao);
        Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar a NFe para Autorizada\r") +
                             QString::fromUtf8(e.what()));
    }
}

void TF_eDoc_Nativo::gravarReciboNFe(double id_nota, const QString& recibo) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(
        QStringLiteral("BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE VELDA_NFE.NOTA_FISCAL SET "
                       "NUMERO_RECIBO = :RECIBO WHERE ID_NOTA_FISCAL = :ID; COMMIT; "
                       "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
                       "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;"));
    Q.ParamByName(QStringLiteral("RECIBO"))->SetAsString(recibo);
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota);
    Q.ExecSQL();
}

void TF_eDoc_Nativo::gravarXmlNFe(double id_nota, const QStringList& xml) {
    const QString texto = xml.join(QStringLiteral("\r\n"));
    if (texto.isEmpty()) return;
    // A plain update: the connection's automatic commit keeps it.
    data::Query Q(&Data_Base());
    Q.SQL().Add(
        QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"));
    Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(texto);
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota);
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// ---------------------------------------------------------------- send

QString TF_eDoc_Nativo::impressoraTX2NFe() {
    if (!Q_UsuarioPreferencias.Active() || Q_UsuarioPreferencias.IsEmpty()) return QString();
    const data::Field* usa = Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"));
    if (usa->IsNull() || usa->AsInteger() == 0 || usa->AsInteger() == 1) return QString();
    return Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
}

QStringList TF_eDoc_Nativo::leArquivoXml(const QString& arquivo) const {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
    return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

void TF_eDoc_Nativo::enviaLoteSpd(const QString& tx2, TRetornoManager& envio) {
    const QString xml =
        spdNFe.ConverterLoteParaXml(tx2, edocs::TspdNFe::lkTXTDataSet, QStringLiteral("pl_009"), false);
    const QString assinado = spdNFe.AssinarNota(xml);
    const QString resposta = spdNFe.EnviarNF(QStringLiteral("1"), assinado, false);
    try {
        LeRetornoEnvio(resposta, envio);
        validaException(resposta);
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}

void TF_eDoc_Nativo::consultaRecibo(const QString& numero, int quantidade, TRetornoRecibo& recibo) {
    // A consult that fails is not the authority's answer: the receipt stays as it was.
    try {
        LeRetornoConsultaRecibo(spdNFe.ConsultarRecibo(numero), quantidade, recibo);
    } catch (const std::exception&) {
    }
}

TRetornoManager TF_eDoc_Nativo::enviarLoteNFe(data::Query& selecao) {
    TRetornoManager retorno;
    if (tabVisivel(TabSheetOrdemCompra) && PageControl1->ActivePage() == TabSheetOrdemCompra) {
        int saidas = 0, entradas = 0;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const int tipo = selecao.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger();
            saidas += tipo == 1;
            entradas += tipo == 0;
        }
        if (saidas >= 1 && entradas >= 1) {
            ui::MessageDlg(
                QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                               "Devolução!"),
                ui::mtError, {ui::mbOK});
            return retorno;
        }
    }
    try {
        const TFormaEmissao forma = retornaFormaEmissao();
        exibirLog(QStringLiteral("Montando lote de envio NFe..."), ui::clBlack);
        QStringList lote;
        int quantidade = 0;
        struct Nota {
            double id;
            QString chave, numero;
        };
        QList<Nota> notas;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            TNFe nfe;
            nfe.id_nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
            if (selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                nfe.descricaoFormaEmissao = forma.descricao;
                setarFormaEmissaoNFe(nfe.id_nota, forma.codigo, retornaMotivoContingencia());
            }
            setarSituacaoNFeProcessamento(nfe.id_nota);
            validarRegraTransportadora(nfe.id_nota);
            atualizarNumeroNotaGrade(selecao);
            montarTX2NFe(nfe);
            lote << nfe.NFe;
            const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            notas << Nota{double(nfe.id_nota), nfe.chave_acesso, numero};
            exibirLog(QStringLiteral("NFe ") + numero + QStringLiteral(" adicionado ao lote."), ui::clBlack);
            ++quantidade;
        }
        // No header: the notes' TX2 one after the other.
        exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
        TRetornoManager envio;
        enviaLoteSpd(lote.join(QStringLiteral("\r\n")), envio);
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);

        TRetornoRecibo recibo;
        rtl::Espera(5000);
        consultaRecibo(envio.recibo, quantidade, recibo);
        for (int i = 0; recibo.cStat != QLatin1String("104") && i < FNumeroTentativas; ++i) {
            rtl::Espera(FIntervaloConsultaSefaz);
            consultaRecibo(envio.recibo, quantidade, recibo);
        }

        for (const Nota& n : notas) {
            if (!envio.recibo.isEmpty()) {
                try {
                    gravarReciboNFe(n.id, envio.recibo);
                } catch (const std::exception& e) {
                    throw rtl::Exception(QStringLiteral("Problemas ao setar o recibo na NFe! \r") +
                                         QString::fromUtf8(e.what()));
                }
            }
            const QString arquivo = spdNFe.DiretorioXmlDestinatario + n.chave + QStringLiteral("-nfe.xml");
            if (QFileInfo::exists(arquivo)) {
                try {
                    gravarXmlNFe(n.id, leArquivoXml(arquivo));
                } catch (const std::exception& e) {
                    throw rtl::Exception(QStringLiteral("Problemas ao setar o XML na NFe!\r") +
                                         QString::fromUtf8(e.what()));
                }
            }
        }

        if (recibo.cStat == QLatin1String("104")) {
            for (const TRetornoManager& entrada : recibo.protNFe) {
                const auto nota = std::find_if(notas.begin(), notas.end(),
                                               [&](const Nota& n) { return n.chave == entrada.chaveAcesso; });
                if (entrada.chaveAcesso.isEmpty() || nota == notas.end()) continue;
                TRetornoManager r;
                tratarContingenciaRetorno(nota->id, entrada, forma.descricao, false, r);
                atualizarSituacaoNFe(r, true);
                exibirRetornoDocumento(r, QStringLiteral("NFe"));
                retorno = r;
            }
        } else {
            exibirLog(recibo.xMotivo, ui::clBlack);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
    verificaSelecaoReenviarEmail(selecao, true);
    gerenciaReenvioemails(selecao, true);
    return retorno;
}

void TF_eDoc_Nativo::atualizarSituacaoNFe(TRetornoManager& retorno, bool permiteReenvio) {
    const QString& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(retorno.protocolo, retorno.dataAutorizacao, retorno.situacao, id);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(id);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(retorno);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(id);
        validarRegraTransportadora(id);
        if (retorno.EPEC && permiteReenvio) reenviarNFeIgnorandoModo(QString::number(qint64(id)));
    } else if (s == QLatin1String("D")) {
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissaoNFe(id, 1, retornaMotivoContingencia());
    }
}

TRetornoManager TF_eDoc_Nativo::reenviarNFeIgnorandoModo(const QString& id_nota) {
    TRetornoManager retorno;
    try {
        const double id = rtl::StrToFloat(id_nota);
        exibirLog(QStringLiteral("Envio NFe..."), ui::clBlack);
        setarSituacaoNFeProcessamento(id);
        TNFe nfe;
        nfe.id_nota = int(id);
        montarTX2NFe(nfe);
        QStringList lote = nfe.NFe;
        lote << QStringLiteral("ignorarmodo=true");
        exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), ui::clBlack);
        TRetornoManager envio;
        enviaLoteSpd(lote.join(QStringLiteral("\r\n")), envio);
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        if (envio.situacao != QLatin1String("103")) {
            exibirLog(
                QStringLiteral("NFe: ") + nfe.chave_acesso + QStringLiteral(" : ") + envio.descricaoSituacao,
                ui::clRed);
            return retorno;
        }
        TRetornoRecibo recibo;
        consultaRecibo(envio.recibo, 1, recibo);
        const QString forma = retornaFormaEmissao().descricao;
        for (TRetornoManager entrada : recibo.protNFe) {
            if (!envio.recibo.isEmpty()) gravarReciboNFe(id, envio.recibo);
            const QString arquivo =
                spdNFe.DiretorioXmlDestinatario + entrada.chaveAcesso + QStringLiteral("-nfe.xml");
            if (!entrada.chaveAcesso.isEmpty() && QFileInfo::exists(arquivo)) {
                entrada.XML = leArquivoXml(arquivo);
                gravarXmlNFe(id, entrada.XML);
            }
            TRetornoManager r;
            tratarContingenciaRetorno(id, entrada, forma, false, r);
            atualizarSituacaoNFe(r, false);
            exibirRetornoDocumento(r, QStringLiteral("NFe"));
            retorno = r;
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
    return retorno;
}

// ---------------------------------------------------------------- mail

void TF_eDoc_Nativo::verificaSelecaoReenviarEmail(data::Query& selecao, bool pEnviandoAposAutorizacao) {
    if (pEnviandoAposAutorizacao) return;
    TF_eDoc::verificaSelecaoReenviarEmail(selecao);
}

void TF_eDoc_Nativo::gerenciaReenvioemails(data::Query& selecao, bool pEnviandoAposAutorizacao) {
    if (!selecao.Active()) return;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // The note as the send left it, not as the list was read.
        data::Query Q(&Data_Base());
        Q.SQL().Add(
            QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, ARQUIVO_NFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
                           "ID_ENTIDADE_DEST FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
        Q.Open();
        if (Q.IsEmpty()) continue;
        if (pEnviandoAposAutorizacao &&
            Q.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            continue;
        const QStringList xml =
            Q.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString().split(QStringLiteral("\r\n"));
        enviarEmailNFe(Q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), !pEnviandoAposAutorizacao,
                       xml, Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                       selecao.FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                       Q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                       Q.FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
    }
}

void TF_eDoc_Nativo::enviarEmailNFe(const QString& chave, const QString& nome, const QString& numero,
                                    double id_entidade) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT ARQUIVO_NFE, CODIGO_EMPRESA FROM VELDA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :CHAVE"));
    Q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
    Q.Open();
    enviarEmailNFe(chave, true,
                   Q.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString().split(QStringLiteral("\r\n")),
                   Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), nome, numero, id_entidade);
}

void TF_eDoc_Nativo::enviarEmailNFe(const QString& chave, bool log, const QStringList& xml, double empresa,
                                    const QString& nome, const QString& numero, double id_entidade) {
    const QString temporaria = PastaTemporaria() + QLatin1Char('/');
    const QString pdf = temporaria + chave + QStringLiteral(".pdf");
    const QString arquivoXml = temporaria + chave + QStringLiteral(".xml");
    if (Caminho_RTM.isEmpty()) Caminho_RTM = spdNFe.DiretorioTemplates + QStringLiteral("Danfe\\retrato.rtm");
    {
        QFile f(arquivoXml);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivoXml));
        f.write(xml.join(QStringLiteral("\r\n")).toUtf8());
    }
    spdNFe.ExportarDanfe(QStringLiteral("1"), xml.join(QStringLiteral("\r\n")), Caminho_RTM, 1, pdf, false);
    try {
        const QString assunto = QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero;
        const QString mensagem = QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica");
        if (log) {
            exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
            exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        }
        data::Query Q_email(&Data_Base(), QStringLiteral("Q_email"));
        Q_email.SQL().Add(QStringLiteral(
            "SELECT DISTINCT E.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, "
            "P.SENHA_EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL E, VELDA_NFE.PARAMETROS P WHERE E.ID_ENTIDADE = "
            ":id_entidade "
            "AND E.TIPO_MAIL = 'FA' AND P.CODIGO_EMPRESA = :codigo_empresa ORDER BY E.EMAIL"));
        Q_email.ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(id_entidade);
        Q_email.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
        Q_email.Open();
        if (log && Q_email.IsEmpty())
            exibirLog(QStringLiteral("Não  existe email cadastrado para destinatário: ") + nome +
                          QStringLiteral(", nota :") + numero,
                      ui::clRed);
        for (; !Q_email.Eof(); Q_email.Next()) {
            if (log) exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            edocs::TspdEmailSettings& e = spdNFe.EmailSettings;
            e.ServidorSmtp = Q_email.FieldByName(QStringLiteral("SERVIDOR_SMTP"))->AsString();
            e.Porta = Q_email.FieldByName(QStringLiteral("PORTA_SMTP"))->AsInteger();
            e.EmailRemetente = Q_email.FieldByName(QStringLiteral("EMAIL_REMETENTE"))->AsString();
            e.Usuario = Q_email.FieldByName(QStringLiteral("USUARIO_AUT_SMTP"))->AsString();
            e.Senha = Q_email.FieldByName(QStringLiteral("SENHA_EMAIL"))->AsString();
            e.EmailDestinatario = Q_email.FieldByName(QStringLiteral("EMAIL"))->AsString();
            e.CC.clear();
            e.CCo.clear();
            e.Assunto = assunto;
            e.Mensagem = mensagem;
            spdNFe.EnviarNotaDestinatarioAnexos(pdf, arquivoXml, QString());
            if (log) {
                exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
                exibirLog(QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + nome,
                          ui::clGreen);
            }
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        if (log) exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// ---------------------------------------------------------------- resolve

void TF_eDoc_Nativo::resolverNFeFacade(data::Query& Q_Notas) {
    RichProgresso->Clear();
    if (nomeModoEscolhido() != QLatin1String("Normal")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    bool emLote = false;
    try {
        Q_Notas.First();
        const double idAtual = Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral(
            "SELECT SITUACAO, NUMERO_RECIBO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(idAtual);
        Q.Open();
        const QString recibo =
            Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("NUMERO_RECIBO"))->AsString();
        if (!recibo.trimmed().isEmpty() &&
            Q.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("P")) {
            data::Query Q_Recibo(&Data_Base(), QStringLiteral("Q_NotasRecibo"));
            Q_Recibo.SQL().Add(QStringLiteral(
                "SELECT NUMERO_RECIBO, CHAVE_ACESSO, ID_NOTA_FISCAL, SITUACAO, ARQUIVO_NFE, "
                "NUMERO_DOCUMENTO, "
                "COUNT(*) OVER () QTDE_NFE FROM VELDA_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO "
                "ORDER BY ID_NOTA_FISCAL"));
            Q_Recibo.ParamByName(QStringLiteral("P_RECIBO"))->SetAsString(recibo);
            Q_Recibo.Open();
            const int quantidade =
                Q_Recibo.IsEmpty() ? 0 : Q_Recibo.FieldByName(QStringLiteral("QTDE_NFE"))->AsInteger();
            if (quantidade > 1) {
                TRetornoRecibo r;
                LeRetornoConsultaRecibo(spdNFe.ConsultarRecibo(recibo), quantidade, r);
                if (r.cStat == QLatin1String("104") &&
                    ui::MessageDlg(
                        QStringLiteral("Deseja resolver todos os documentos em \"Processamento\" deste "
                                       "mesmo Lote/Recibo?"),
                        ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
                    emLote = true;
                    for (const TRetornoManager& entrada : r.protNFe) {
                        if (entrada.chaveAcesso.isEmpty() ||
                            !Q_Recibo.Locate(QStringLiteral("CHAVE_ACESSO"), entrada.chaveAcesso) ||
                            Q_Recibo.FieldByName(QStringLiteral("SITUACAO"))->AsString() !=
                                QLatin1String("P"))
                            continue;
                        const double id = Q_Recibo.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
                        const bool semXml =
                            Q_Recibo.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString().isEmpty();
                        TRetornoManager resultado;
                        montarRetornoSefaz(entrada, id, resultado);
                        resolverNFe(id, entrada.chaveAcesso, resultado);
                        const QString arquivo = spdNFe.DiretorioXmlDestinatario + entrada.chaveAcesso +
                                                QStringLiteral("-nfe.xml");
                        if (semXml && QFileInfo::exists(arquivo)) gravarXmlNFe(id, leArquivoXml(arquivo));
                    }
                }
            }
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Said, not dropped: the notes of the receipt stay unresolved.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    if (!emLote) {
        if (!validaSelecaoNFe(QStringLiteral("R"))) return;
        try {
            for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
                const double id = Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
                const QString chave = Q_Notas.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
                if (!chave.trimmed().isEmpty()) {
                    exibirLog(QStringLiteral("Consultando NFe ..."), ui::clBlack);
                    TRetornoManager resultado;
                    consultarSituacaoNFe(chave, id, resultado);
                    data::Query Q(&Data_Base());
                    Q.SQL().Add(QStringLiteral(
                        "SELECT ARQUIVO_NFE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
                    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                    Q.Open();
                    const bool semXml = Q.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString().isEmpty();
                    resolverNFe(id, chave, resultado);
                    const QString arquivo =
                        spdNFe.DiretorioXmlDestinatario + chave + QStringLiteral("-nfe.xml");
                    if (semXml && QFileInfo::exists(arquivo)) gravarXmlNFe(id, leArquivoXml(arquivo));
                } else {
                    exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
                    setarSituacaoNFeDigitacao(id);
                    exibirLog(QStringLiteral("NFe Resolvida!!"), ui::clBlack);
                }
                exibirLog(QString(), ui::clBlack);
            }
        } catch (const rtl::EAbort&) {
            reselecionarDocumentos(Q_Notas);
            throw;
        } catch (const std::exception& e) {
            reselecionarDocumentos(Q_Notas);
            exibirLog(QString::fromUtf8(e.what()), ui::clRed);
        }
    }
    try {
        reselecionarDocumentos(Q_Notas);
        enviarFaturamentoSupplierPay(Q_Notas);
        solicitarBoletosSupplierPay(Q_Notas);
        capturarVendasCartao(Q_Notas);
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
            cancelarFaturamentoSupplierPay(Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

void TF_eDoc_Nativo::consultarSituacaoNFe(const QString& chave, double id_nota, TRetornoManager& resultado) {
    const QString resposta = spdNFe.ConsultarNF(chave);
    TRetornoManager registro;
    try {
        LeRetornoConsultaSituacao(resposta, registro);
    } catch (const std::exception&) {
        if (resposta.contains(QLatin1String("cStat"))) {
            // The status code itself, so that the result below can be built from it.
            registro.situacao =
                RetornaValorEntreTags(resposta, QStringLiteral("<cStat"), QStringLiteral("</cStat>"));
            registro.protocolo =
                RetornaValorEntreTags(resposta, QStringLiteral("<nProt"), QStringLiteral("</nProt>"));
            registro.chaveAcesso =
                RetornaValorEntreTags(resposta, QStringLiteral("<chNFe"), QStringLiteral("</chNFe>"));
            registro.descricaoSituacao =
                RetornaValorEntreTags(resposta, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo>"));
        }
    }
    montarRetornoSefaz(registro, id_nota, resultado);
}

TRetornoManager TF_eDoc_Nativo::resolverNFe(double id, const QString& chave) {
    TRetornoManager resultado;
    consultarSituacaoNFe(chave, id, resultado);
    return resolverNFe(id, chave, resultado);
}

TRetornoManager TF_eDoc_Nativo::resolverNFe(double id_nota, const QString&,
                                            const TRetornoManager& resultado) {
    TRetornoManager retorno = resultado;
    try {
        if (retorno.situacao == QLatin1String("P") || retorno.situacao.isEmpty()) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
            // Built again from the authority's code and reason, not from the letter.
            TRetornoManager entrada = resultado;
            entrada.situacao = resultado.codigoRetorno;
            entrada.descricaoSituacao = resultado.descricaoRetorno;
            entrada.XML = resultado.xmlDestinatario.isEmpty()
                              ? QStringList()
                              : resultado.xmlDestinatario.split(QStringLiteral("\r\n"));
            TRetornoManager r;
            tratarContingenciaRetorno(id_nota, entrada, QString(), true, r);
            r.protocoloCancelamento = resultado.protocoloCancelamento;
            retorno = r;
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        atualizarSituacaoNFe(retorno, true);
        exibirRetornoDocumento(retorno, QStringLiteral("NFe"));
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    return retorno;
}
