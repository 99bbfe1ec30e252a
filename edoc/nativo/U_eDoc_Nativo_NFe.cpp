// The NF-e road of the component back end: each note's result built from the authority's reply.

#include "core/U_DataModule_Library.h"
#include "edoc/factory/U_RetornoManager.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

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
}
