/*
 * SetUp seeds the reference rows, commits them and builds the lookup, the register and the item
 * screen in that order. A test then writes its rows with Notas and ItemGravado and calls
 * EditaItem, which commits, rereads the register and points the item screen at the detail form's
 * item query. Campo and Define work through the MainTable set there, so they come after EditaItem.
 * The forms belong to the members, while global pointers only lead to them, and TearDown releases
 * the one and clears the other.
 */
#pragma once
// The item screen over the header's items of a test note: company 1 with a purchase and a return
// category, two suppliers of one entity, material 28840 in warehouse 1; the register open on every
// situation, the notes and items each test writes, the item screen on a note's first item in edit.

#include <QDateTime>
#include <functional>
#include <memory>

#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"

// A note of company 1: key, number, series, the note it complements (number, series), supplier, category,
// products total, discounts, expenses, freight.
struct NotaTeste {
    int chave;
    int numero;
    const char* serie;
    int complementa;  // 0: none
    // Read only when complementa is not 0, so it may be null for a note that complements none.
    const char* serieComplemento;
    int fornecedor;
    int categoria;
    double totalProdutos, descontos, despesas, frete;
};

// Key 28840 is at once the purchase category, the first supplier, its entity, the document model
// and the material; 28841 is the return category and the second supplier. A test gives them as
// they are in NotaTeste.
class ItemNotaTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Fixes the server's time a few days after the 5 March 2024 that Notas puts on each note,
        // so server dates do not depend on the day of the run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // A row goes in after the rows it refers to: country before company, entity before
        // suppliers, material and warehouse before the stock row.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (28840, '55', 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ESTOQUE, DEVOLUCAO) VALUES (28840, 'COMPRA', 1, 28840, 1, 0)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ESTOQUE, DEVOLUCAO) VALUES (28841, 'DEVOLUCAO', 1, 28840, 1, 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28840, "
                 "'FERRAGENS BOREAL LTDA', 1, '44555666000343')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (28840, 28840, 'FERRAGENS BOREAL LTDA', '44555666000343', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (28841, 28840, 'FERRAGENS BOREAL FILIAL', '44555666000270', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (28840, 'UN', "
                 "'CHAPA DE ACO 2MM')",
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, "
                 "'CENTRAL', 1)",
                 "INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 28840, 1)",
             })
            Sql(QString::fromUtf8(s));
        // The parameters row is added only when company 1 has none, so one already there is not
        // doubled.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        // Committed here so that a rollback during a test cannot take the seed rows away.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
        // The member goes in empty and comes back holding the register, which EditaItem
        // dereferences.
        AbreRegistroTodasSituacoes(registro);
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
    }
    void TearDown() override {
        // EditaItem leaves this query open in edit with the item screen bound to it, so it is
        // closed while the forms still exist.
        if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Active())
            F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Close();
        // The forms go in the reverse of their creation, the item screen first because its
        // MainTable and DS_Item point at a query of another form. The globals are cleared so that
        // none keeps the address of a freed form.
        item.reset();
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }

    // Replaces what is there: both tables are emptied first, so items have to be written after the
    // notes, and a second call drops those written in between. An empty list just leaves the
    // tables empty.
    void Notas(std::initializer_list<NotaTeste> notas) {
        Sql(QStringLiteral("DELETE VELDA_MAT.ITEM_ENTRADA"));
        Sql(QStringLiteral("DELETE VELDA_MAT.NOTA_ENTRADA"));
        // Marker %8 is used twice, so VALOR_TOTAL equals the products total: 100 with discounts
        // 10, expenses 5 and freight 2 is stored as 100, not 97. A complementa of 0 writes NULL to
        // both complement columns.
        for (const NotaTeste& n : notas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                               "SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, CODIGO_CLIENTE, SITUACAO, "
                               "ORIGEM, CODIGO_INDICE, SEQUENCIAL_CATEGORIA_NOTA_ENT, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, "
                               "TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS, FRETE, VALOR_SERVICO, VALOR_TOTAL, "
                               "IMPORTADA, ID_MODELO_DOCUMENTO_EFD) VALUES (%1, 1, %2, '%3', 'NFE', DATE '2024-03-05', "
                               "DATE '2024-03-05', %4, 7, 'A', 'M', 1, %5, %6, %7, %8, %9, %10, %11, 0, %8, 0, 28840)")
                    .arg(n.chave)
                    .arg(n.numero)
                    .arg(QLatin1String(n.serie))
                    .arg(n.fornecedor)
                    .arg(n.categoria)
                    .arg(n.complementa ? QString::number(n.complementa) : QStringLiteral("NULL"))
                    .arg(n.complementa ? QStringLiteral("'%1'").arg(QLatin1String(n.serieComplemento)) : QStringLiteral("NULL"))
                    .arg(n.totalProdutos)
                    .arg(n.descontos)
                    .arg(n.despesas)
                    .arg(n.frete));
    }
    // An item of material 28840 on a note: key, note, the SET list of its values.
    void ItemGravado(int chave, int nota, const QString& valores) {
        // The unit value starts at 0 and valores can replace it. That list is pasted in as SQL,
        // for example VALOR_UNITARIO = 12.5, so decimals take a point and texts bring their own
        // quotes.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_UNITARIO) VALUES (%1, %2, 28840, 1, 0)")
                .arg(chave)
                .arg(nota));
        // An empty list would leave an UPDATE with nothing after SET, which is not valid SQL.
        if (!valores.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET %1 WHERE SEQUENCIAL_ITEM_ENTRADA = %2").arg(valores).arg(chave));
    }
    // The register on the note, the header's items of it, the item screen on its first item in edit.
    data::Query& EditaItem(int nota) {
        conexao->commit();
        data::Query& notas = registro->Q_Nota_Entrada;
        // The register was opened in SetUp, before the test's notes were written, so it has to be
        // read again.
        notas.Close();
        notas.Open();
        // A note that is not found is reported but does not stop the call.
        EXPECT_TRUE(notas.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        data::Query& itens = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
        itens.Close();
        itens.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
        itens.Open();
        // Both lead to the same query, so what Define changes is the row the item screen is bound
        // to.
        item->MainTable = &itens;
        item->DS_Item.SetDataSet(&itens);
        itens.Edit();
        return itens;
    }
    double Campo(const char* nome) { return item->MainTable->FieldByName(QLatin1String(nome))->AsFloat(); }
    // An invalid QVariant empties the field, while a valid 0 is written as a value, so a test can
    // tell null from zero.
    void Define(const char* nome, const QVariant& valor) {
        data::Field* f = item->MainTable->FieldByName(QLatin1String(nome));
        if (valor.isValid())
            f->SetValue(valor);
        else
            f->Clear();
    }

    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};
