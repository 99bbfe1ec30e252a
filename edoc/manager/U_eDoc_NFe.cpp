// TF_eDoc, NF-e side: consult by key, the write-back of a note's result by its situation letter, the
// discard at the manager, the service status and the emission mode.

#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

void TF_eDoc::executaNoBloco(const QString& sql, const std::function<void(data::Query&)>& binds,
                             const QString& prefixoErro, bool quebraLinha) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(sql);
        binds(Q);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixoErro + (quebraLinha ? QStringLiteral("\r\n") : QString()) + QString::fromUtf8(e.what()));
    }
}

void TF_eDoc::consultarNFePorChave(const QString& chave, double id, TRetornoManager& retorno) {
    const QString linha = requisitaManager(
        QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                       "email,dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=") +
        CodificaURL(chave));
    lerLinhaConsultaManager(linha, id, retorno);
}

void TF_eDoc::atualizarSituacaoNFe(TRetornoManager& retorno, bool emLote) {
    const QString& s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(retorno);
        gravarXmlNFe(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(retorno.id_documento);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(retorno);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(retorno.id_documento);
        validarRegraTransportadora(retorno.id_documento);
        if (retorno.EPEC && emLote) {
            descartarNFe(retorno.chaveAcesso);
            enviarNFeIgnorandoModo(retorno.id_documento);
        }
    } else if (s == QLatin1String("D")) {
        descartarNFe(retorno.chaveAcesso);
        setarSituacaoNFeDigitacao(retorno.id_documento);
        setarFormaEmissaoNFe(retorno.id_documento, 1, retornaMotivoContingencia());
    }
}

void TF_eDoc::setarSituacaoNFeProcessamento(double id) {
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P', "
                                  "USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_NOTA_FISCAL = :ID; COMMIT; END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas ao setar a NFe em processamento"));
}

void TF_eDoc::setarSituacaoNFeAutorizada(const TRetornoManager& r) {
    if (r.situacao != QLatin1String("A")) return;
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
                                  "DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), "
                                  "NUMERO_PROTOCOLO = :PROTOCOLO WHERE ID_NOTA_FISCAL = :ID; COMMIT; END;"),
                   [&r](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataAutorizacao);
                       Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocolo);
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
                   },
                   QStringLiteral("Problemas ao setar a NFe para Autorizada"));
}

void TF_eDoc::setarSituacaoNFeDigitacao(double id) {
    executaNoBloco(QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'D' "
                                  "WHERE ID_NOTA_FISCAL = :ID; COMMIT; END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas ao setar a NFe em digitação"));
}

void TF_eDoc::setarSituacaoNFeDenegada(double id) {
    executaNoBloco(QStringLiteral("BEGIN VELDA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(:ID); COMMIT; END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas ao setar a situação da NFe para Denegada!"));
}

// Built by the cancellation step.
void TF_eDoc::setarSituacaoNFeCancelada(const TRetornoManager&) {}

void TF_eDoc::setarFormaEmissaoNFe(double id, int forma, const QString& motivo) {
    executaNoBloco(QStringLiteral("BEGIN VELDA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:ID, :FORMA, :MOTIVO); "
                                  "COMMIT; END;"),
                   [&](data::Query& Q) {
                       Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                       Q.ParamByName(QStringLiteral("FORMA"))->SetAsInteger(forma);
                       Q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivo);
                   },
                   QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! "), false);
}

void TF_eDoc::validarRegraTransportadora(double id) {
    executaNoBloco(QStringLiteral("BEGIN VELDA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:ID); END;"),
                   [id](data::Query& Q) { Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id); },
                   QStringLiteral("Problemas na Validação"));
}

void TF_eDoc::gravarXmlNFe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        xml = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + CodificaURL(r.chaveAcesso));
        // An error reply is not the note's XML: the stored one stays.
        if (validaExceptionSemRetornarExcecao(xml)) {
            exibirLog(xml, ui::clRed);
            return;
        }
    }
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"));
    Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(r.id_documento);
    Q.ExecSQL();
}

void TF_eDoc::descartarNFe(const QString& chave) {
    try {
        const QString retorno =
            enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/nfe/descarta"), {{QStringLiteral("chaveNota"), chave}});
        validaException(retorno);
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!") + QString::fromUtf8(e.what()));
    }
}

// Built by the NF-e send step.
void TF_eDoc::enviarNFeIgnorandoModo(double) {}

void TF_eDoc::consultarStatusServicoNFe() {
    const QString modo = retornaFormaEmissao().descricao;
    if (!btnAtualizaStatus->Enabled() || modo == QLatin1String("FS-DA") || modo == QLatin1String("EPEC")) return;
    try {
        btnAtualizaStatus->SetEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/status"));
        if (!verificaCertificadoVencido(retorno)) {
            carregarModosNFe();
            const QString modoAtual = validarStatus(retorno);
            if (modoAtual.compare(QLatin1String("EPEC"), Qt::CaseInsensitive) != 0) {
                validaException(retorno);
                TimerAtualizaStatus->SetEnabled(true);
            } else {
                TimerAtualizaStatus->SetEnabled(false);
            }
            RichProgresso->Clear();
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}

QString TF_eDoc::validarStatus(const QString& retornoOriginal) {
    QString r = retornoOriginal;
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    r = r.trimmed();
    auto limpa = [](QString t) {
        t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
        return t.trimmed();
    };
    auto apos = [&r](const QString& marca, int pular) {
        const qsizetype p = r.indexOf(marca);
        if (p >= 0) r = r.mid(p + marca.size() + pular);
    };
    auto ate = [&r](const QString& marca) {
        const qsizetype p = r.indexOf(marca);
        return p >= 0 ? r.left(p) : r;
    };
    apos(QStringLiteral("AMBIENTE="), 0);
    lblAmbiente->SetCaption(limpa(ate(QStringLiteral("MODOATUAL"))));
    apos(QStringLiteral("MODOATUAL="), 0);
    const QString modo = limpa(ate(QStringLiteral("SCAN=")));
    // Compared without case: the service writes "NORMAL" as well as "Normal".
    const QString m = modo.toUpper();
    if (m == QLatin1String("NORMAL"))
        comboModo->SetItemIndex(0);
    else if (m == QLatin1String("FSDA") || m == QLatin1String("FS"))
        comboModo->SetItemIndex(1);
    else if (m == QLatin1String("SVCAN") || m == QLatin1String("SVCRS"))
        comboModo->SetItemIndex(2);
    else if (m == QLatin1String("EPEC"))
        comboModo->SetItemIndex(3);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
    apos(QStringLiteral("SCAN="), 3);
    lblScan->SetCaption(limpa(ate(QStringLiteral("NORMAL="))));
    apos(QStringLiteral("NORMAL="), 3);
    lblSefaz->SetCaption(limpa(ate(QStringLiteral("[Estatística]"))));
    return modo;
}

void TF_eDoc::alterarModoNFe(const QString& modo) {
    QString nome = modo;
    if (nome == QLatin1String("FS-DA"))
        nome = QStringLiteral("FSDA");
    else if (nome == QLatin1String("SVC-AN"))
        nome = QStringLiteral("SVCAN");
    else if (nome == QLatin1String("SVC-RS"))
        nome = QStringLiteral("SVCRS");
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), ui::clBlack);
        const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + CodificaURL(nome));
        exibirLog(QStringLiteral("recuperando retorno ..."), ui::clBlack);
        validaException(retorno);
        validarModo(retorno);
        if (modo.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->SetVisible(true);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                               QStringLiteral("\r\nInforme o Motivo da Contingência."),
                           ui::mtInformation, {ui::mbOK});
        } else {
            GroupBoxMotivoContingencia->SetVisible(false);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, ui::mtInformation,
                           {ui::mbOK});
        }
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo "
                                      "Progresso!\r\n") +
                           QString::fromUtf8(e.what()),
                       ui::mtError, {ui::mbOK});
        consultarStatusServicoNFe();
    }
}

void TF_eDoc::validarModo(const QString& retorno) {
    const qsizetype p = delimitador.isEmpty() ? -1 : retorno.indexOf(delimitador);
    exibirLog((p >= 0 ? retorno.mid(p + delimitador.size()) : retorno).trimmed(), ui::clBlack);
}

TFormaEmissao TF_eDoc::retornaFormaEmissao() {
    TFormaEmissao forma;
    forma.MotivoContingencia = retornaMotivoContingencia();
    const QString texto = comboModo->Text();
    if (comboModo->ItemIndex() == 1) {
        forma.codigo = 5;
        forma.descricao = QStringLiteral("FS-DA");
    } else if (texto == QLatin1String("SVC-AN")) {
        forma.codigo = 6;
        forma.descricao = texto;
    } else if (texto == QLatin1String("SVC-RS")) {
        forma.codigo = 7;
        forma.descricao = texto;
    } else if (texto == QLatin1String("EPEC")) {
        forma.codigo = 4;
        forma.descricao = texto;
    }
    return forma;
}

QString TF_eDoc::retornaMotivoContingencia() {
    return ComboBoxMotivoContingencia->Text();
}

bool TF_eDoc::permiteContingenciaFSDA(double empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) PERMITE FROM VELDA_VEN.PARAMETROS "
                               "WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q.Open();
    return Q.IsEmpty() || Q.FieldByName(QStringLiteral("PERMITE"))->AsInteger() == 1;
}

// Built by the cattle purchase-order step: no guide, no closed inspection period.
bool TF_eDoc::existeGuiaRecolhimento(double, double) {
    return false;
}
bool TF_eDoc::existeApuracaoSigsifFechada(double) {
    return false;
}

// Built by the EPEC contingency step.
void TF_eDoc::HabilitarControleContingenciaEPEC(bool) {}
void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao&) {}
