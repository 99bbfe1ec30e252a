#pragma once
// TF_Relatorio_Recibo_Nota ("Recibo Materiais"): the material receipt of an incoming note, A4 landscape.
// The column header names the note, its supplier, its purchase orders, who may approve and who bought
// them and who received the goods; one line per item with the noted and the checked quantity. The
// register opens the four queries for the note, sets the receiver and the copies and prints it.
//
//     auto recibo = std::make_unique<TF_Relatorio_Recibo_Nota>();
//     recibo->AbreConsultas(nota);               // Q_Recibo, Q_Ordem_Compra, Q_Executor, Q_Autorizante
//     recibo->QRL_Receptor->Caption = usuario;
//     recibo->Copias = PrintDialog1->Copies;
//     recibo->Imprime();

#include "core/U_Relatorio_Default.h"
#include "platform/data/Query.h"

class TF_Relatorio_Recibo_Nota : public TF_Relatorio_Default {
  public:
    TF_Relatorio_Recibo_Nota();

    data::Query Q_Recibo;
    data::Query Q_Ordem_Compra;
    data::Query Q_Executor;
    data::Query Q_Autorizante;

    report::Band& QRBand1;  // column header, on every page
    report::Label* QRL_OrdemCompra;
    report::Label* QRL_Autorizante;
    report::Label* QRL_Executor;
    report::Label* QRL_Receptor;

    // Copies of a print.
    int Copias = 1;

    // Clears the lists and the receiver and opens the four queries for the note.
    void AbreConsultas(int sequencialNota);
    // Rebuilds the order, approver and purchaser lists from the queries' rows.
    void QRBand1BeforePrint(report::Band& sender);
    // Straight to the printer (the output folder when one is set), once per copy.
    void Imprime();
};
