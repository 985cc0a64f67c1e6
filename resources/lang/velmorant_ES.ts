<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Velmorant</name>
    <message>
        <source>:add:</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Adjuntar un archivo</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un producto de Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensajes con Enter</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Conexión rechazada o tiempo de espera agotado. Verifique su conexión a internet e intente nuevamente</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>¡El nuevo contacto ha sido creado con éxito!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Contacto eliminado con éxito</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creando archivo único</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descomprimiendo</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descifrando</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Eliminar conversación</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>¿Eliminar la conversación actual?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>¿Desea eliminar a </translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Cifrando</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>El usuario que intenta registrar, ya existe</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Buscar contactos</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>Los mensajes de esta conversación están cifrados de extremo a extremo.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generando árbol de directorios</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Acerca de Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Agregar contacto</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descifrar archivos</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Eliminar contacto</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Este contacto no está disponible</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Cifrar archivos y carpetas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Agregando archivos a la unidad virtual ...</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Este contacto aún no ha aceptado su solicitud</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>El nombre de usuario no existe</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Invitación enviada</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Invitar</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Invitar a un amigo que no está en Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Invitar a un amigo</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Cambio de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Selección de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Escriba el mensaje</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Este contacto no es válido.</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Buscar carpeta</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Ver perfil</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraer de imagen</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar en imagen</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografía</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Usuario o correo electrónico</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique su conexión para realizar esta operación.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuales</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quiere ser tu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant intentará ejecutarse. Pero para obtener resultados óptimos, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>debe contar con una resolución mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La resolución de su pantalla es demasiado pequeña para Velmorant.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Escribiendo ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sí</translation>
    </message>
</context>
</TS>
