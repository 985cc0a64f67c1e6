<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>Borrar la búsqueda</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>Opciones del contacto</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>Archivo %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>Enviar el mensaje</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>Entregado</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>No enviado</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>Leído</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>%1 sin leer</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>Tú</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Todos los formatos de imagen soportados</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Reservar espacio ahora</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Adjuntar un archivo</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Cifrado simple</translation>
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
        <source>:confirmation:</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Conexión rechazada o tiempo de espera agotado. Verifique su conexión a internet e inténtelo de nuevo</translation>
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
        <source>:create:</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Crear DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>No se pudo crear el archivo DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Crear archivo único</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>Crear unidad virtual</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creando archivo único</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Creando unidad virtual</translation>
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
        <source>:decrypt_error_dna:</source>
        <translation>El archivo no se puede descifrar. Contenido ilegible o ADN incorrecto</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descifrando</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Eliminar</translation>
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
        <source>:double_encrypt:</source>
        <translation>Cifrado doble</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Almacenamiento dinámico (Recomendado)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>No es una dirección de correo válida</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Propietario del archivo</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Cifrando</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>No se pudo crear la unidad virtual. Compruebe la ubicación y el espacio libre.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Si desea que los archivos cifrados se guarden en otra carpeta, debe seleccionarla</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Formato de archivo incorrecto o no soportado</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>La imagen seleccionada es demasiado pequeña para alojar el archivo seleccionado. Debe elegir una imagen más grande.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Error enviando el código. Verifique su correo y conexión a internet</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Seleccione un tamaño menor</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>El tamaño de la unidad excederá el espacio en disco disponible.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>El usuario que intenta registrar, ya existe</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>El código tiene una vigencia de 5 minutos. Por favor solicite el código nuevamente</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extraer</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extrayendo</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>No ha definido el nombre del archivo a extraer.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destino de los archivos</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Elija cómo se guardarán los archivos de destino</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>Lista de archivos</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>No se pudo descifrar el archivo "%1": su contenido está dañado o no es un archivo cifrado.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>No se pudo descifrar el archivo "%1": se cifró con una clave que tú y este contacto ya no compartís (por ejemplo, una de antes de que el contacto se eliminara y se agregara de nuevo). Pide al contacto que lo envíe otra vez.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>El archivo "%1" no se envió: su nombre no llegaría al contacto tal como es (contiene un carácter de control o de formato, o es un nombre reservado para archivos de trabajo). Cámbiale el nombre y envíalo de nuevo.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>El archivo "%1" no se envió: %2 ya no está conectado contigo.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Error al leer el archivo. Archivo inválido o dañado.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>El archivo "%1" se guardó en la carpeta %2</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Archivo a ocultar</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Archivo a extraer</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>Este archivo es demasiado grande para enviarlo. El archivo más grande que se puede enviar es de %1.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Buscar contactos</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Hemos terminado</translation>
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
        <source>:gigabytes:</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Regresar</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Ocultar</translation>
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
        <source>:hint_create_unique_file:</source>
        <translation>Empaqueta toda la selección en un único archivo cifrado</translation>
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
        <source>:hint_dynamic_store:</source>
        <translation>El tamaño de la unidad es variable y no se reserva espacio para los archivos</translation>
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
        <source>:hint_keep_original_files:</source>
        <translation>Conserva los archivos originales tras la operación</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Este contacto aún no ha aceptado su solicitud</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>El archivo cifrado ocupa el lugar y el nombre del original</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Iniciando sesión...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>El tamaño de la unidad es fijo y se puede reservar en su creación</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Cifrar solo para mí. Los archivos solo podrán descifrarse desde este usuario.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Cifrar con un DNA independiente. Puede distribuir el DNA por su cuenta a las personas a las que quiera dar acceso a los archivos.</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Importar unidad existente</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>El nombre de usuario no existe</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Código inválido</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>No se pudo leer el archivo DNA. Formato ilegible o archivo dañado</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>El nombre del archivo no es válido.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>No se pudo leer la imagen. Elija otra imagen.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Usuario o contraseña inválida.</translation>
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
        <source>:job_and_more:</source>
        <translation>… y %1 más</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>Estos archivos cambiaron mientras se leían. Se conservaron tal como están y sus salidas no se conservaron:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>Estos archivos ya no estaban o no se pudieron leer cuando llegó su turno:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>Se omitieron estas entradas:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>Salidas escritas: %1, junto a sus originales.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>Salidas escritas: %1, en %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>carpeta, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>un enlace que no lleva a ninguna parte</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>un enlace que vuelve a una carpeta superior</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>la ruta es demasiado larga</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>no queda espacio en el disco</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>no encontrado</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>una tubería</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>solo lectura</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>Salidas con el siguiente nombre libre porque ya había un archivo con ese nombre: %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>Se detuvo en %1: %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Conservar archivos originales</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Mantener la estructura de carpetas de origen</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>No se pudieron generar las claves de la cuenta. No se registró nada; inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Fortaleza de la contraseña: Buena</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Fortaleza de la contraseña: Inaceptable</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Fortaleza de la contraseña: Baja</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Fortaleza de la contraseña: Media</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Fortaleza de la contraseña: Alta</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Fortaleza de la contraseña: Muy baja</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Unidad Virtual de Velmorant</translation>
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
        <source>:language_chosen:</source>
        <translation>Idioma elegido:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Selección de idioma</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>Se omitieron enlaces que no llevan a ninguna parte:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Ingresar</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Buscar DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Escriba el mensaje</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>Aún no enviado: la clave de este contacto falta o no es válida. El mensaje se enviará cuando la clave sea válida.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>No enviado: este contacto ya no está conectado contigo. El mensaje se enviará si vuelve a agregarte.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>Este mensaje es demasiado largo para enviarlo. Acórtalo a %1 caracteres como máximo.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>Este mensaje no se pudo descifrar.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>No se cifró nada: estos nombres no volverían de un archivo cifrado tal como son. Cámbielos de nombre y vuelva a empezar:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>Nuevo mensaje de</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>Nuevo nombre</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Este es el asistente para la creación de una nueva unidad virtual. Le guiará durante todo el proceso. Una unidad virtual es un archivo físico cifrado, que puede funcionar como contenedor de archivos y carpetas.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Crear nueva unidad virtual</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>¿Aún sin cuenta? ¡Regístrese!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>No se encontró ninguna cámara en este equipo.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Sin cifrar (no recomendado)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>No se ha seleccionado ningún archivo para cifrar</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>No hay notificaciones</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Este contacto no es válido.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>No hay unidades virtuales abiertas</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Estos elementos van después de un archivo empaquetado y no se descifraron:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>El usuario introducido debió iniciar sesión de forma 'En línea' previamente.</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>No se puede contactar con el servicio: está trabajando sin conexión. Los mensajes y contactos no se actualizan hasta que vuelva a iniciar sesión en línea.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>Abrir DNA</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>No se pudo abrir: falta el lanzador del escritorio (xdg-open) o ha fallado. Instale xdg-utils o ábralo usted mismo:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>Abrir archivo...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Abrir archivos</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Abrir carpetas</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operación cancelada</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Partición seleccionada</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Tamaño de partición</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>La contraseña necesita al menos 8 caracteres</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>Las contraseñas no coinciden</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Espacio restante</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Repita contraseña</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Reemplazar originales</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Esta opción eliminará definitivamente los archivos después de cifrarlos. Úsela con cuidado.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>Guardar DNA...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>No se pudo guardar el archivo en esa carpeta.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Guardar en la misma carpeta</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Guardar nueva unidad virtual como ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Seleccionar archivo</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Buscar carpeta</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Seleccionar imagen</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Imagen:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Seleccionar individualmente</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>No se pudo enviar el archivo.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Enviando código de validación</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>No se puede conectar con el servicio en %1.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mi nombre</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>El nombre necesita al menos 5 caracteres</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Ver perfil</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>Unidad de tamaño</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Estos elementos no se pudieron leer y se omitieron:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Carpeta específica</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA Independiente</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>El programa no puede iniciarse: no se puede escribir en esta carpeta (es de solo lectura o falta el permiso de escritura):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Capacidad fija</translation>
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
        <source>:stegano_image_holds_nothing:</source>
        <translation>Esta imagen es demasiado pequeña para ocultar ningún archivo en ella. Elija una imagen más grande.</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>El tamaño del archivo seleccionado es mayor que el aceptado por su imagen. Tamaño máximo del archivo:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>La imagen seleccionada es muy pequeña para alojar el archivo elegido. Tamaño mínimo de la imagen:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografía</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Esteganografía realizada con éxito</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Deteniendo la operación ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Descifrado con éxito</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Cifrado con éxito</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extracción realizada con éxito</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Tomar foto</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Nombre de la unidad</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Se ha producido un error. Verifique la existencia de los archivos involucrados y su DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>No se pudo abrir el archivo DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA no seleccionado</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Archivo no seleccionado</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Carpeta no seleccionada</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Imagen no seleccionada</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Usuario creado exitosamente</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>Este nombre de usuario ya está en uso</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Usuario o email</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>Añadido a la unidad virtual: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>Eliminado de la unidad virtual: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>No se añadieron archivos que no se pudieron leer:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>No se puede abrir la unidad virtual:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>No se pudo guardar la unidad virtual; la lista muestra lo que contiene:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>el archivo está dañado o incompleto.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>su directorio no admite tantas entradas.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>el archivo está en uso por otra operación o programa.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>el disco informó de un error al leer o escribir el archivo.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>su cabecera no se abre con su clave: el archivo está dañado o fue sustituido por una unidad que no es suya.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>el archivo no existe.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>no queda espacio suficiente en el disco.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>el archivo no es una unidad virtual.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>se denegó el permiso para usar el archivo.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>el archivo está en un disco o carpeta de solo lectura.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>el archivo del disco ya no es la unidad que se abrió (fue sustituido o modificado en otro lugar) y no se escribió nada en él. Vuelva a abrir la unidad desde la lista.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>Un archivo de recuperación junto a esta unidad (nombre terminado en .journal) no se creó para esta unidad tal como está ahora, o no se puede leer. No se ha usado y se ha dejado como estaba. Muévalo a otro lugar para poder hacer cambios en esta unidad.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Su unidad virtual ha sido bloqueada temporalmente. Minutos restantes:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>La unidad seleccionada no pertenece a este usuario.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>Válido</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Validando código</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>Código de validación</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Un código de validación ha sido enviado a su correo electrónico. Por favor, escríbalo a continuación.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Necesitamos saber que eres tú</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>Carpeta cifrada de Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Ingreso a Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Registro en Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique su conexión para realizar esta operación.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Nombre y tamaño de la unidad</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Unidad virtual creada correctamente</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Lista de unidades virtuales</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Seguridad de la unidad virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>¿Cómo desea cifrar esta unidad?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Almacenamiento de la unidad virtual</translation>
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
        <source>:warn_uv_unselected_file:</source>
        <translation>Archivo no seleccionado</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Para fines de cifrado, la imagen debe estar en formato BMP. Como este formato es distinto del elegido, realizaremos la conversión por usted. ¿Está de acuerdo?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>¿Quién eres?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Escribiendo ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Contraseña incorrecta</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sí</translation>
    </message>
</context>
</TS>
