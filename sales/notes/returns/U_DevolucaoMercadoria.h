#pragma once
// The goods-return context. The goods-return screen that gathers a return belongs to the sales side
// and is not part of these screens: this form is never shown; it only holds what the return wizard
// and the return order entry read from that screen and what they give back to it.

#include <QString>
#include <QVariant>
#include <functional>

#include "core/C_Global_Form.h"
#include "platform/data/MemoryDataset.h"

class TF_DevolucaoMercadoria : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoria(ui::Component* owner = nullptr);
    ~TF_DevolucaoMercadoria() override;
    QString ClassName() const override { return QStringLiteral("TF_DevolucaoMercadoria"); }

    // Kinds of return, by the index of the screen's kind choice.
    enum Tipo {
        Devolucao = 0,
        Refaturamento = 1,
        Instrucoes = 2,
        Bonificacao = 3,
        RetornoBonificacao = 4,
        DevolucaoRejeitada = 5,
        Classificacao = 6,
        DevolucaoTituloPagar = 7,
        DevolucaoAbatimentoOutraVenda = 8,
    };

    int codigo_empresa = 0;            // company chosen on the screen
    int tipo_devolucao = Devolucao;    // 0..8
    int abrangencia = 0;               // 0 partial, 1 integral
    bool quebra_peso = false;          // the return is a weight break
    double sequencial_pedido = 0;      // the returned order
    double sequencial_nota_saida = 0;  // its note
    int agrupado = 0;                  // 1: billed through a distribution order
    double codigo_cliente = 0;
    double codigo_fornecedor = 0;   // supplier under which the customer is paid
    double valor_titulo_pagar = 0;  // amount of that payable title
    QString placa_veiculo;          // loading-list data of the return
    QString numero_lacre;
    QVariant sequencial_transportadora;
    // The open receivable titles of one order; single parameter SEQUENCIAL_PEDIDO.
    QString sql_titulos_abertos;

    // What the collection instruction screen reads of the return: the composition flag of the
    // representative's commission type and the totals of the returned items.
    QString composicao;
    double total_desconto = 0;
    double total_desconto_2 = 0;
    double total_valor_icms_st = 0;
    double total_geral = 0;
    double desconto_sobrepreco = 0;

    // The returned items, with the columns the wizard and the order entry read.
    data::MemoryDataset Q_WorkItemPedido;
    // The company's return parameters row (collection-instruction codes).
    data::MemoryDataset Q_ParametrosDevolucao;

    // Takes back one returned item (the screen's own undo); replaceable. By default DesfazItemDevolvido.
    std::function<void()> DesfazItem;
    // The screen's undo of the current returned item: once the return is recorded, the order's items of
    // the product lose what the recording put on them; the item leaves the list; the last one takes the
    // return record with it (its instructions and its links to instructions, payable titles and
    // re-invoicing orders). Each statement is committed at once, as the wizard holds no transaction.
    void DesfazItemDevolvido();

    // Written back by the wizard.
    bool concluido = false;
    QVariant id_devolucao_pedido;
    int executando = 0;

    // Reads the company's return parameters row into Q_ParametrosDevolucao.
    void LeParametrosDevolucao();
};

// The goods-return context while it exists.
extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;
