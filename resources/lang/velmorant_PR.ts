<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Todos os formatos de imagem suportados</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Um produto Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensagens com Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contatos</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Criar DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Não foi possível criar o arquivo DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Criar arquivo único</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Criando arquivo único</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descompactando</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descriptografar</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descriptografando</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Criptografar</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Proprietário do arquivo</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Criptografando</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Se quiser que os arquivos criptografados sejam salvos em outra pasta, você deve selecioná-la</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Formato de arquivo incorreto ou não suportado</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>A imagem selecionada é pequena demais para conter o arquivo selecionado. Escolha uma imagem maior.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extrair</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Você não definiu o nome do arquivo a extrair.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destino dos arquivos</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Escolha como os arquivos de destino serão salvos</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Erro ao ler o arquivo. Arquivo inválido ou danificado.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Arquivo a ocultar</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Arquivo a extrair</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Gerando árvore de diretórios</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Sobre o Velmorant</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Empacota toda a seleção em um único arquivo criptografado</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descriptografar arquivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Criptografar arquivos e pastas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adicionando arquivos à unidade virtual ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Mantém os arquivos originais após a operação</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>O arquivo criptografado assume o lugar e o nome do original</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Criptografar só para mim. Os arquivos só poderão ser descriptografados por este usuário.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Criptografar com um DNA independente. Você pode distribuir o DNA por conta própria às pessoas a quem quer dar acesso aos arquivos.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Não foi possível ler o arquivo DNA. Formato ilegível ou arquivo danificado</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Manter arquivos originais</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Manter a estrutura de pastas de origem</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Mudança de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Seleção de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Carregando...</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Procurar DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Eu</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Nenhum arquivo foi selecionado</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Estes itens vêm depois de um arquivo empacotado e não foram descriptografados:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Abrir arquivos</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Abrir pastas</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operação cancelada</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Substituir originais</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Esta opção excluirá permanentemente os arquivos depois de criptografá-los. Use-a com cuidado.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Salvar na mesma pasta</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Selecionar arquivo</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Selecionar imagem</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Imagem:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Selecionar individualmente</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Estes itens não puderam ser lidos e foram ignorados:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Pasta específica</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA independente</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extrair de imagem</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar em imagem</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>O arquivo selecionado é maior do que sua imagem comporta. Tamanho máximo do arquivo:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>A imagem selecionada é pequena demais para conter o arquivo escolhido. Tamanho mínimo da imagem:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografia</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Esteganografia concluída com sucesso</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Descriptografado com sucesso</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Criptografia concluída com sucesso</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extração concluída com sucesso</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Ocorreu um erro. Verifique a existência dos arquivos envolvidos e do seu DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Não foi possível abrir o arquivo DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA não selecionado</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Arquivo não selecionado</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Pasta não selecionada</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Imagem não selecionada</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique sua conexão para realizar esta operação.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuais</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quer ser seu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>O Velmorant tentará ser executado. Mas, para obter os melhores resultados, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>é necessária uma resolução mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>A resolução da sua tela é pequena demais para o Velmorant.</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Para fins de criptografia, a imagem deve estar no formato BMP. Como esse formato é diferente do escolhido, faremos a conversão para você. Você concorda?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Digitando ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sim</translation>
    </message>
</context>
</TS>
