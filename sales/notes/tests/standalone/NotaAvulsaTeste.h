#pragma once
// The installation of the stand-alone notes tests: company 1 "FRIG" (series "1", no NF-e) and company 2
// "OUTR", currency 1 "REAL" as the national one, category 10 "VENDA AVULSA" (sale, allowed for typed
// notes), client 1001 (active) and 1002 (inactive entity), carrier 7. The server clock is fixed on
// 2 March 2026, 10:00; the user FATURISTA works for both companies.

#include <QDateTime>
#include <functional>
#include <memory>
#include <QDir>
#include <vector>

// The controls first: the test helpers name them.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
// Then the session.
#include "core/tests/SessaoTeste.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

// The manager the screen hands documents to, as it received them.
struct GerenciadorGravado : IImplementsEdoc {
    std::vector<int> nfe;
    std::vector<int> nfse;
    std::vector<QVariant> clausula10;  // the keys under selection 10 when gerenciarNFSe ran
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int chave) override;
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int id) override {
        nfe.push_back(id);
        return {};
    }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    data::Query* selecionarNFe() override { return nullptr; }
    data::Query* selecionarCTe() override { return nullptr; }
};

// Replaces an edit's text as the user does: select all, type.
inline void Digita(ui::Control& c, const QString& texto) {
    ui::testing::UserFocus(c);
    ui::testing::PressKey(c, Qt::Key_A, Qt::ControlModifier);
    ui::testing::PressKey(c, Qt::Key_Delete);
    ui::testing::UserType(c, texto);
}

class NotaAvulsaTeste : public SessaoTeste {
  protected:
    // Set-up rows are committed, as rows already in the database are: the screen's own work is all the
    // session holds.
    void Sql(const QString& sql) {
        conexao->execute(sql);
        conexao->commit();
    }
    static inline const QDateTime kAgora{QDate(2026, 3, 2), QTime(10, 0, 0)};

    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(kAgora);
        conexao->setUserName("FATURISTA");
        Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, '55', 'BRASIL')");
        Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, '595', 'PARAGUAI')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, ID_PAIS, UF, CIDADE) "
            "VALUES (1, 'FRIGORIFICO TESTE', 'FRIG', '11.222.333/0001-81', 1, 'MS', 'CAMPO GRANDE')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, ID_PAIS, UF, CIDADE) "
            "VALUES (2, 'COMERCIO TESTE', 'OUTR', '44555666000172', 2, 'MS', 'DOURADOS')");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 2)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        Sql("UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1, ATIVA_LOG_AUDITORIA = 0, CALCULO_FATURAMENTO = NULL");
        for (int empresa : {1, 2})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                               "TIPO_EMISSOR, SERIE, ESPECIE, CONTROLA_NUMERACAO_NOTA) VALUES (%1, 0, 2, 0, '1', 'NF', 0)")
                    .arg(empresa));
        Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')");
        // A note's titles are listed with their title species and commitment.
        Sql("INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', "
            "'DUPLICATA')");
        Sql("INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')");
        Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (1, 'VENDAS', 1)");
        Categoria(10, "VENDA AVULSA");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (1, 501, "
            "'MERCADO BOM', 1)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (2, 502, "
            "'MERCADO FECHADO', 0)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (3, 777, "
            "'TRANSPORTES DO GRUPO', 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF) "
            "VALUES (1001, 1, 'MERCADO BOM LTDA', 'MS')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF) "
            "VALUES (1002, 2, 'MERCADO FECHADO LTDA', 'SP')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
            "VALUES (7, 3, 'TRANSPORTES DO GRUPO', '99888777000166')");
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }

    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        F_Nota_Avulsa = nullptr;
        SessaoTeste::TearDown();
        if (pesquisa) F_PesquisaGlobal = nullptr;
        if (pesquisa2) F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        pesquisa2.reset();
    }

    // The lookup dialogs, for the tests that open them.
    void CriaPesquisas() {
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        pesquisa2 = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa2.get();
    }
    // The rows a lookup offered (its columns joined by "|") go to oferta; the row chosen (-1: cancel).
    void Escolhe(const QString& classe, int linha) {
        dialogs.OnModal(classe, [this, linha, classe](ui::Form& f) {
            data::Query& q = classe == QLatin1String("TF_PesquisaGlobal") ? *pesquisa->Query : *pesquisa2->Query;
            oferta.clear();
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList valores;
                for (int i = 0; i < q.FieldCount(); ++i) valores << q.Fields(i)->AsString();
                oferta << valores.join(QLatin1Char('|'));
            }
            if (linha < 0) return int(ui::mrCancel);
            q.First();
            q.MoveBy(linha);
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
    }

    // A category allowed for typed notes; extra columns as "COLUNA = valor" pairs.
    void Categoria(int chave, const QString& descricao, const QString& extras = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                           "SERIE, ESPECIE, OPERACAO, GERA_DOC_SEM_VALIDADE_FISCAL, PERMITE_NOTA_AVULSA, "
                           "PERMISSAO_EMPRESA) VALUES (%1, '%2', 1, '1', 'NF', 'V', 0, 1, 0)")
                .arg(chave)
                .arg(descricao));
        if (!extras.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET %1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = %2")
                    .arg(extras)
                    .arg(chave));
    }
    // A typed note of company 1 issued on the given day of March 2026 (or another date text).
    void Nota(int chave, int numero, const QString& situacao, const QString& emissao = "02/03/2026",
              const QString& extras = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "ESPECIE, ORIGEM, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, "
                           "TOTAL_PRODUTOS, TIPO_FRETE, DATA_EMISSAO, DATA_SAIDA, CODIGO_INDICE, NOTA_MANUAL) "
                           "VALUES (%1, 1, %2, '1', 'NF', 'M', %3, 1001, 10, 100, 100, 'C', "
                           "TO_DATE('%4', 'DD/MM/YYYY'), TO_DATE('%4', 'DD/MM/YYYY'), 1, 0)")
                .arg(chave)
                .arg(numero)
                .arg(situacao.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + situacao + QLatin1Char('\''))
                .arg(emissao));
        if (!extras.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(extras).arg(chave));
    }

    // The screen as ex_nota_avulsa opens it, shown modelessly here.
    TF_Nota_Avulsa& Tela() {
        conexao->commit();
        tela = new TF_Nota_Avulsa(&ui::Application::Instance());
        F_Nota_Avulsa = tela;
        tela->CriaGerenciador = [this](double) -> IImplementsEdoc* { return &gerenciador; };
        tela->ShowForm();
        return *tela;
    }
    TF_Nota_Avulsa_Detalhe& Detalhe() { return *F_Nota_Avulsa_Detalhe; }

    // The keys of the listed notes, in the list's order.
    std::vector<int> Listadas() {
        std::vector<int> chaves;
        data::Query& q = tela->Q_Nota_Saida;
        for (q.First(); !q.Eof(); q.Next()) chaves.push_back(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger());
        return chaves;
    }
    // Moves to a note as a click on its row does (Ctrl adds it to the selection).
    void Clica(int chave, bool seleciona = false) {
        data::Query& q = tela->Q_Nota_Saida;
        int linha = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha)
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() == chave) break;
        ASSERT_FALSE(q.Eof()) << "nota " << chave;
        ui::testing::UserClickCell(*tela->DBGrid1->Core(), linha, 2, seleciona ? Qt::ControlModifier : Qt::NoModifier);
    }
    // Leaves the focused edit for another one (its exit runs).
    void Sai(ui::Control& para) { ui::testing::UserFocus(para); }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    void SalvaPng(ui::Form& f, const QString& nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(nome)));
    }

    // Closing the detail on unsaved changes asks this; the tests answer "No" (the changes are dropped).
    static inline const QString kPerguntaAoFechar = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    // The dialog that showed a text.
    ui::DialogCall Chamada(const char* texto) {
        for (const ui::DialogCall& c : dialogs.Calls())
            if (c.text == QString::fromUtf8(texto)) return c;
        ADD_FAILURE() << "no dialog " << texto;
        return {};
    }
    int Descarta() {
        dialogs.Answer(ui::mrNo);
        return ui::mrCancel;
    }
    // Closes the note detail; what an operation left changed in the header is dropped (asked on closing).
    int FechaNota() { return RegistroAlterado(&tela->Q_Nota_Saida) ? Descarta() : int(ui::mrCancel); }
    // Note chave opened for change on the list; acao works on the detail, which is then closed.
    void NaNota(const std::function<void(TF_Nota_Avulsa_Detalhe&)>& acao, int chave = 1) {
        TF_Nota_Avulsa& t = Tela();
        Clica(chave);
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            acao(static_cast<TF_Nota_Avulsa_Detalhe&>(f));
            return FechaNota();
        });
        ui::testing::UserClick(*t.B_Altera);
    }

    TF_Nota_Avulsa* tela = nullptr;
    GerenciadorGravado gerenciador;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa2;
    QStringList oferta;
};

inline void GerenciadorGravado::gerenciarNFSe(int chave) {
    nfse.push_back(chave);
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = :chave ORDER BY NUMERO"));
    Q->ParamByName(QStringLiteral("chave"))->SetAsInteger(chave);
    Q->Open();
    for (; !Q->Eof(); Q->Next()) clausula10.push_back(Q->FieldByName(QStringLiteral("NUMERO"))->Value());
}
