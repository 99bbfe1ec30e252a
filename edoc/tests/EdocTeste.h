#pragma once
// The installation the e-Doc tests share: company 1 (MS) issuing through the document manager on the
// local stand-in, its notes in VELDA_NFE.NOTA_FISCAL, the server clock and the user fixed.

#include <QDateTime>
#include <memory>

// The controls first: the test helpers name their classes.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/edocs/ConversorNFe.h"
#include "platform/services/EdocManagerServer.h"

using services::EdocManagerServer;

class EdocTeste : public SessaoTeste {
  protected:
    static inline const QDateTime kAgora{QDate(2026, 3, 10), QTime(9, 30, 0)};
    static inline const QString kCnpj = QStringLiteral("11222333000181");
    static inline const QString kSenha = QStringLiteral("s3nha-do-manager");
    // The instant the manager and the authority take the fixture's documents, issued at 09:30 of that day
    // in Campo Grande (-04:00): a minute later, on their clocks.
    static QDateTime RecebimentoNaAutoridade() {
        return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-04:00"), Qt::ISODate);
    }

    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(kAgora);
        conexao->setUserName("FATURISTA");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) "
            "VALUES (1, 'FRIGORIFICO TESTE', '11.222.333/0001-81', 'MS', 'CAMPO GRANDE')");
        Sql("INSERT INTO VELDA_NFE.SITUACAO_DOCUMENTO (SITUACAO, DESCRICAO) VALUES ('A', 'Autorizada')");
        Sql("INSERT INTO VELDA_NFE.SITUACAO_DOCUMENTO (SITUACAO, DESCRICAO) VALUES ('P', 'Processamento')");
        Sql("INSERT INTO VELDA_NFE.SITUACAO_DOCUMENTO (SITUACAO, DESCRICAO) VALUES ('D', 'Digitação')");
        Sql("INSERT INTO VELDA_NFE.SITUACAO_DOCUMENTO (SITUACAO, DESCRICAO) VALUES ('G', 'Denegada')");
        Sql("INSERT INTO VELDA_NFE.SITUACAO_DOCUMENTO (SITUACAO, DESCRICAO) VALUES ('C', 'Cancelada')");
        manager.SetLogin(kCnpj, "GRUPO1", "edoc", kSenha);
        manager.SetRelogio([] { return RecebimentoNaAutoridade(); });
        manager.Start();
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
                           "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, UTILIZA_NFE, "
                           "EDOC_MOTIVOS_CONTINGENCIA, IMPRESSORAS_EDOC) VALUES (1, 'M', '127.0.0.1', %1, 'GRUPO1', "
                           "'edoc', '%2', '|', 1, 'Falha de comunicação; ;Sefaz fora do ar', "
                           "'Impressora Padrão eDoc;Laser Faturamento')")
                .arg(manager.Porta())
                .arg(kSenha));
        conexao->commit();
    }

    // A 44-digit key of that model and emission digit.
    // A key of company 1 issued in March 2026, with its check digit.
    static QString Chave(const QString& modelo = "55", const QString& emissao = "1", const QString& numero = "000000123") {
        const QString chave43 = QStringLiteral("50") + "2603" + kCnpj + modelo + "001" + numero + emissao + "12345678";
        return chave43 + QString::number(edocs::DigitoChaveAcesso(chave43));
    }

    void Nota(int id, const QString& situacao, const QString& chave, int numero = 0) {
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO, "
                           "NUMERO_DOCUMENTO, SERIE, ESPECIE, FORMA_EMISSAO, ARQUIVO_NFE) VALUES (%1, 1, '%2', '%3', %4, "
                           "'1', 'NFE', 1, 'XML ANTIGO')")
                .arg(id)
                .arg(chave, situacao)
                .arg(numero ? numero : id));
        conexao->commit();
    }

    // Note 1 (number 12, an NF-e of the key given, authorised) of loading list 900, for order 501 of
    // customer 1 with one item shipped by hand; committed.
    void NotaDoRomaneio900(const QString& chave) {
        Nota(1, "A", chave, 12);
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 1");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
            "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (1, 1, 12, 1, 900, 501)");
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
            "SEQUENCIAL_ROMANEIO) VALUES (501, 1, 1, 'F', 900)");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "MODO_EMBARQUE) VALUES (501, 501, 1, 'M')");
        conexao->commit();
    }

    QVariant CampoNota(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %2").arg(campo).arg(id));
    }

    // The screen the invoicing opens on these loading lists (key 14), made by `fabrica` when given; the
    // handler runs while it shows.
    void MostraRomaneios(std::unique_ptr<TF_eDoc>& tela, const QList<int>& romaneios,
                         const std::function<void(TF_eDoc&)>& acao,
                         const std::function<std::unique_ptr<TF_eDoc>()>& fabrica = {}) {
        LimpaClausulaIn(14);
        for (int r : romaneios) InsereClausulaIn(14, r);
        conexao->commit();
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        tela = fabrica ? fabrica() : std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarRomaneio();
        EXPECT_TRUE(mostrada);
    }

    // Ticks on the screen's list the notes of `ids`, and only those.
    static void Marca(TF_eDoc& t, const QList<int>& ids) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                ids.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
            t.Q_Romaneio.Post();
        }
    }

    // A screen logged in to the stand-in, as an opening leaves it.
    std::unique_ptr<TF_eDoc> TelaConectada() {
        auto tela = std::make_unique<TF_eDoc>(nullptr);
        tela->vCodigoEmpresa = 1;
        tela->TempoLimiteManagerMs = 2000;
        tela->configurarConexaoManager(QVariant());
        return tela;
    }

    EdocManagerServer manager;
};
